#pragma once

#include "engine/render/drawable.h"
#include "engine/render/glyph_cache.h"

namespace sb {

class World;

// Turns what the world's cameras see into a draw list.
class SceneRenderer {
public:
    DrawList& Draw(const World& world, float pixelScale);

private:
    // What the panels above an object do to it.
    struct Inherited {
        float alpha = 1;
        Rect clip = kScreenRect;
    };
    struct Item {
        DrawOrder order;
        const Drawable* drawable;
        Inherited inherited;
    };

    void DrawCameras(const World& world, float pixelScale);
    void Collect(const GameObject& object, const Camera& camera, const DrawContext& context, Inherited inherited);

    DrawList list_;
    GlyphCache glyphs_;
    std::vector<Camera*> cameras_;
    std::vector<Item> items_;
    std::vector<Vertex> scratch_;
};

}  // namespace sb
