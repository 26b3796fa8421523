/*
 * Draws the player's current frame as one flat quad in the object's X-Z plane, at 40 pixels to a
 * unit, so 80 pixels span 2 units.
 */
#include "engine/render/animated_sprite.h"

#include "engine/render/texture.h"

namespace sb {

AnimatedSprite::AnimatedSprite(std::string_view sprite, int drawDepth) {
    SetSprite(sprite);
    depth = drawDepth;
}

void AnimatedSprite::Draw(DrawContext& context) const {
    const SpriteSheet::Frame* frame = CurrentFrame();
    const Color shown = color.Faded(context.alpha);
    if (!frame || shown.a <= 0) return;
    const PackedColor packed = Pack(shown, additive);
    // Subtracted from both corners, it puts the pivot at the object's origin.
    const Vec2 pivot = Sheet()->pivot;
    context.AddQuad(context.PlaneOf(Object(), kRight / kPixelsPerUnit, kForward / kPixelsPerUnit),
                    {frame->area.min - pivot, frame->area.max - pivot}, frame->uv, packed, packed);
    context.SubmitQuads(*Sheet()->texture, !Sheet()->texture->opaque || packed[3] < 255);
}

}  // namespace sb
