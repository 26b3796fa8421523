#pragma once

#include "engine/render/drawable.h"
#include "engine/render/sprite_sheet.h"

namespace sb {

// A picture lying on the table, seen from either side: its right is the object's X and its up the object's Z.
class AnimatedSprite final : public Drawable, public SpritePlayer {
public:
    static constexpr float kPixelsPerUnit = 40;

    explicit AnimatedSprite(std::string_view sprite = {}, int drawDepth = 0);

    void Draw(DrawContext& context) const override;

    Color color = kWhite;
    // Adds its light to what is behind instead of covering it.
    bool additive = false;
};

}  // namespace sb
