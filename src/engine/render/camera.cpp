/*
 * Converts between world and screen for orthographic cameras, and finds the running ones. View
 * captures the object's pose and scale in a Projection, from which Point and ScreenToWorldPoint
 * work in opposite directions.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/devices/display.h"
#include "engine/scene/world.h"

namespace sb {

Vec2 Projection::Point(Vec3 world) const {
    return kScreenRect.Centre() + Vector(world - eye);
}

Camera* Camera::Main() {
    // Roots come before the full search, so a main camera on a root wins over one deeper down.
    for (const GameObject* root : World::Get().Roots()) {
        Camera* camera = root->Get<Camera>();
        if (camera && camera->isMain && camera->IsRunning()) return camera;
    }
    for (Camera* camera : World::Get().FindAll<Camera>()) {
        if (camera->isMain && camera->IsRunning()) return camera;
    }
    return nullptr;
}

void Camera::ListRunning(std::vector<Camera*>& cameras) {
    cameras.clear();
    World::Get().Walk(Inactive::Skip, [&](const GameObject& object) {
        Camera* camera = object.Get<Camera>();
        if (!camera || !camera->IsRunning()) return;
        // Inserting past equal depths keeps ties in walk order: a second 0 added to 0, 1 lands
        // between them.
        cameras.insert(std::ranges::upper_bound(cameras, camera->depth, {}, &Camera::depth), camera);
    });
}

Projection Camera::View() const {
    const GameObject& object = Object();
    // A size of 5 on a screen 1000 units high gives 100 units for each world unit.
    return {object.Position(), object.Right(), object.Up(), object.Forward(), kScreenSize.y / 2 / orthographicSize};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen, float distance) const {
    const Projection view = View();
    const Vec2 offset = (screen - kScreenRect.Centre()) / view.screenUnitsPerWorldUnit;
    return view.eye + view.right * offset.x + view.up * offset.y + view.forward * distance;
}

Vec3 Camera::ViewportToWorldPoint(Vec2 viewport, float distance) const {
    return ScreenToWorldPoint(kScreenRect.At(viewport), distance);
}

}  // namespace sb
