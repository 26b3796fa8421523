#pragma once

#include "engine/math/color.h"
#include "engine/scene/game_object.h"

namespace sb {

// A camera's view, worked out once: from the world to the screen.
struct Projection {
    Vec3 eye;
    Vec3 right;
    Vec3 up;
    Vec3 forward;
    float screenUnitsPerWorldUnit;

    Vec2 Vector(Vec3 world) const {
        return Vec2(glm::dot(world, right), glm::dot(world, up)) * screenUnitsPerWorldUnit;
    }
    Vec2 Point(Vec3 world) const;
    float Distance(Vec3 world) const { return glm::dot(world - eye, forward); }
};

// An orthographic view along its object's forward axis, filling the screen.
class Camera final : public Component {
public:
    // The first running camera marked as the main one, or null.
    static Camera* Main();
    // Fills the list with the running cameras, back to front.
    static void ListRunning(std::vector<Camera*>& cameras);

    Projection View() const;
    // What the camera draws and lets fingers touch: on one of its layers, and between the camera and `farPlane`.
    bool Sees(const GameObject& object, float distance) const {
        return (cullingMask & MaskOf(object.Layer())) != 0 && distance >= 0 && distance <= farPlane;
    }

    Vec2 WorldToScreenPoint(Vec3 world) const { return View().Point(world); }
    Vec3 ScreenToWorldPoint(Vec2 screen, float distance) const;
    // From (0, 0) at the bottom left to (1, 1) at the top right.
    Vec3 ViewportToWorldPoint(Vec2 viewport, float distance) const;
    Ray ScreenPointToRay(Vec2 screen) const { return {ScreenToWorldPoint(screen, 0), Object().Forward()}; }

    // Half the height of the view.
    float orthographicSize = 1;
    float farPlane = 100;
    LayerMask cullingMask = kAllLayers;
    // A higher camera draws later. The lowest gives the screen its background.
    int depth = 0;
    Color backgroundColor = kBlack;
    bool isMain = false;
    // Its colliders get the pointer hooks.
    bool receivesPointers = false;
};

}  // namespace sb
