#pragma once

#include <vector>

#include "engine/devices/input_device.h"
#include "engine/scene/game_object.h"
#include "engine/scene/signal.h"

namespace sb {

// One finger on the UI, from its press to its release. Positions are on the screen.
struct Pointer {
    int finger = 0;
    Vec2 position{0};
    Vec2 pressedAt{0};
    // The move that is being reported.
    Vec2 delta{0};
    Ref<GameObject> pressed;
    // What is under the finger now.
    Ref<GameObject> hovered;
    // It has gone far enough to count as a drag.
    bool dragging = false;
};

// Gives each finger to the frontmost collider that a UI camera sees under it, as press, drag, drop and click hooks.
// Front is as drawn, by the widget on the collider's object or its nearest ancestor.
class PointerRouter {
public:
    static PointerRouter& Get();

    // The frontmost object with a collider at a point of the screen.
    static GameObject* ObjectAt(Vec2 screenPoint);
    // The same, but null when it lies in a panel that is not interactable.
    static GameObject* ReachableAt(Vec2 screenPoint);

    // How loudly buttons click.
    float clickVolume = 1;
    // Raised for every press, with the object pressed or null.
    Signal<GameObject*> pressedAnywhere;

    // For the engine. `touched` is what a finger going down has met.
    void Deliver(const InputEvent& event, GameObject* touched = nullptr);

private:
    void Press(const InputEvent& event, GameObject* object);
    static void Move(Pointer& pointer, Vec2 position);
    static void Release(Pointer pointer, const InputEvent& event);

    std::vector<Pointer> pointers_;
};

}  // namespace sb
