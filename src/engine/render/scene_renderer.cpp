/*
 * Walks the world's object tree once for each camera and turns what it sees into one draw list.
 * Collect fills items_ on the way down, carrying the panels' alpha and clip along; DrawCameras
 * then sorts the items and lets them draw in that order.
 */
#include "engine/render/scene_renderer.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/widget.h"

namespace sb {

DrawList& SceneRenderer::Draw(const World& world, float pixelScale) {
    Camera::ListRunning(cameras_);
    DrawCameras(world, pixelScale);
    // An overflow shows only after the drawing, when the list may already point at glyphs that the
    // fresh start gives up. So everything is drawn again; DrawCameras clears the list first.
    if (glyphs_.HasOverflowed()) {
        glyphs_.StartAfresh();
        DrawCameras(world, pixelScale);
    }
    return list_;
}

void SceneRenderer::DrawCameras(const World& world, float pixelScale) {
    list_.Clear(cameras_.empty() ? kBlack : cameras_.front()->backgroundColor);
    for (const Camera* camera : cameras_) {
        DrawContext context{list_, glyphs_, scratch_, camera->View(), pixelScale};
        items_.clear();
        for (const GameObject* root : world.Roots()) Collect(*root, *camera, context, {});
        // This sort does not keep equal items in place, so each order ends with the item's number
        // in the tree walk.
        std::ranges::sort(items_, {}, &Item::order);

        for (const Item& item : items_) {
            context.alpha = item.inherited.alpha;
            context.clip = item.inherited.clip;
            scratch_.clear();
            Guard(*item.drawable, [&] { item.drawable->Draw(context); });
        }
    }
}

void SceneRenderer::Collect(const GameObject& object, const Camera& camera, const DrawContext& context,
                            Inherited inherited) {
    // An inactive object hides everything below it, while the culling mask skips just the object's
    // own panel and drawables: its children are still visited.
    if (!object.IsActiveSelf()) return;
    if (camera.cullingMask & MaskOf(object.Layer())) {
        if (const Panel* panel = object.Get<Panel>()) {
            inherited.alpha *= panel->alpha;
            if (inherited.alpha <= 0) return;
            if (panel->clip) inherited.clip = inherited.clip.Intersection(context.PlaneOf(object).Bounds(*panel->clip));
        }
        object.ForEach<Drawable>([&](const Drawable& drawable) {
            const float distance = context.view.Distance(object.Position());
            if (!drawable.IsRunning() || !camera.Sees(object, distance)) return;
            items_.push_back({{drawable.depth, distance, static_cast<int>(items_.size())}, &drawable, inherited});
        });
    }
    for (const GameObject* child : object.Children()) Collect(*child, camera, context, inherited);
}

}  // namespace sb
