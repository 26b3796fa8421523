/*
 * Projects an object's plane to the screen and gathers quads on it in the shared `vertices`. A
 * Submit call hands them to the draw list, which copies them, and empties the scratch space for
 * the next shape.
 */
#include "engine/render/drawable.h"

namespace sb {

Rect ScreenPlane::Bounds(const Rect& local) const {
    const Vec2 size = local.Size();
    // With x = (0, 2) and y = (-2, 0), a 3 by 1 rectangle gets a box of (0, 6) + (2, 0) = 2 by 6.
    return Rect::Around(At(local.Centre()), glm::abs(x) * size.x + glm::abs(y) * size.y);
}

ScreenPlane DrawContext::PlaneOf(const GameObject& object, Vec3 x, Vec3 y) const {
    const Pose& pose = object.WorldPose();
    return {view.Point(pose.position), view.Vector(pose.rotation * (pose.scale * x)),
            view.Vector(pose.rotation * (pose.scale * y))};
}

void DrawContext::AddQuad(const ScreenPlane& plane, const Rect& local, const Rect& uv, PackedColor top,
                          PackedColor bottom) {
    // The corners go round from the bottom left, as AddQuads needs, and v is flipped because it
    // grows downward.
    vertices.push_back({plane.At(local.min), {uv.min.x, uv.max.y}, bottom});
    vertices.push_back({plane.At({local.max.x, local.min.y}), uv.max, bottom});
    vertices.push_back({plane.At(local.max), {uv.max.x, uv.min.y}, top});
    vertices.push_back({plane.At({local.min.x, local.max.y}), uv.min, top});
}

void DrawContext::SubmitQuads(const Texture& texture, bool blends) {
    list.AddQuads({.texture = &texture, .clip = clip, .blends = blends}, vertices);
    vertices.clear();
}

void DrawContext::SubmitPlainQuads(bool blends) {
    list.AddQuads({.clip = clip, .blends = blends}, vertices);
    vertices.clear();
}

}  // namespace sb
