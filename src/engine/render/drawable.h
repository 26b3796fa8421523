#pragma once

#include <cmath>
#include <compare>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace sb {

class GlyphCache;

// A flat surface in the world as it lies on the screen.
struct ScreenPlane {
    Vec2 origin;
    Vec2 x;
    Vec2 y;

    Vec2 At(Vec2 local) const { return origin + x * local.x + y * local.y; }
    // The upright box round a rectangle of the surface.
    Rect Bounds(const Rect& local) const;
};

// What a drawable is given to draw with.
struct DrawContext {
    // The object's plane spanned by two of its local vectors.
    ScreenPlane PlaneOf(const GameObject& object, Vec3 x = kRight, Vec3 y = kUp) const;
    // Adds a quad to the shape in the making. `uv` runs from the picture's top left, `local` from its bottom left.
    void AddQuad(const ScreenPlane& plane, const Rect& local, const Rect& uv, PackedColor top, PackedColor bottom);
    // Draws the quads in `vertices` with the plain shader, and empties it.
    void SubmitQuads(const Texture& texture, bool blends = true);
    // The same in their vertex colours alone.
    void SubmitPlainQuads(bool blends);

    DrawList& list;
    GlyphCache& glyphs;
    // Scratch space, empty between shapes.
    std::vector<Vertex>& vertices;
    Projection view;
    float pixelScale;
    // From the panels above the drawable.
    float alpha = 1;
    Rect clip = kScreenRect;
};

// Painter's order within one camera: by depth, then from far to near, then as the tree is walked.
struct DrawOrder {
    DrawOrder(int drawDepth, float distance, int place)
        : depth(drawDepth), nearness(-std::lround(distance * 4096)), sequence(place) {}

    auto operator<=>(const DrawOrder&) const = default;

    int depth;
    long nearness;  // rounded, so that things in one plane are tied
    int sequence;
};

// A component that can be seen. Disable it to hide it.
class Drawable : public Component {
public:
    virtual void Draw(DrawContext& context) const = 0;

    // Higher is in front.
    int depth = 0;
};

}  // namespace sb
