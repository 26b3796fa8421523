/*
 * Finds the object under a finger and turns the finger's life into component hooks. Deliver looks
 * the finger up in pointers_ and passes it to Press, Move or Release; a pointer exists from a
 * press that met an object until its release. Hooks may destroy objects or bring up an overlay
 * that cancels every finger, so the code works on copies and Refs around each call.
 */
#include "engine/input/pointer_router.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/widget.h"

namespace sb {
namespace {

using Kind = InputEvent::Kind;

// How far a finger may slip, in screen units, before it is dragging.
constexpr float kDragThreshold = 8;

// The walk begins at the object itself, so a panel on it counts as well as those of its ancestors.
template <class Test>
bool AnyPanelAbove(const GameObject& object, Test test) {
    for (const GameObject* at = &object; at; at = at->Parent()) {
        const Panel* panel = at->Get<Panel>();
        if (panel && test(*panel)) return true;
    }
    return false;
}

bool IsClippedAway(const GameObject& object, Vec3 point) {
    return AnyPanelAbove(object, [&](const Panel& panel) {
        // The clip rectangle is in the panel's own space, so the hit point is brought there first
        // and the test holds for a moved, turned or scaled panel.
        return panel.clip && !panel.clip->Contains(Vec2(panel.Object().WorldPose().InverseTransformPoint(point)));
    });
}

bool IsInteractable(const GameObject& object) {
    return !AnyPanelAbove(object, [](const Panel& panel) { return !panel.interactable; });
}

GameObject* FrontmostSeenBy(const Camera& camera, Vec2 screenPoint) {
    const Projection view = camera.View();
    const Ray ray = camera.ScreenPointToRay(screenPoint);
    GameObject* frontmost = nullptr;
    std::optional<DrawOrder> front;
    int sequence = 0;
    World::Get().Walk(Inactive::Skip, [&](GameObject& object) {
        if (!(camera.cullingMask & MaskOf(object.Layer()))) return;
        Collider* collider = object.Get<Collider>();
        const std::optional<RayHit> hit = collider ? collider->Raycast(ray) : std::nullopt;
        // Measured to the object's position rather than to the hit point, as front is decided by
        // draw order and not by which collider the ray meets first.
        const float distance = view.Distance(object.Position());
        if (!hit || !camera.Sees(object, distance) || IsClippedAway(object, hit->point)) return;
        const Widget* widget = object.GetInParents<Widget>();
        const DrawOrder order(widget ? widget->depth : 0, distance, ++sequence);
        // A candidate that sorts before the current front is drawn beneath it and loses.
        if (front && order < *front) return;
        front = order;
        frontmost = &object;
    });
    return frontmost;
}

// The click climbs from the object to the root, and every level is told which object was clicked.
// Levels destroyed on the way are skipped.
void Click(GameObject& clicked) {
    // Listed first: a handler may move or destroy them.
    std::vector<Ref<GameObject>> chain;
    for (GameObject* at = &clicked; at; at = at->Parent()) chain.emplace_back(at);
    for (const auto& object : chain) {
        if (object) object->Notify([&](Component& component) { component.OnClick(clicked); });
    }
}

}  // namespace

PointerRouter& PointerRouter::Get() {
    return Engine::Get().pointers;
}

GameObject* PointerRouter::ObjectAt(Vec2 screenPoint) {
    std::vector<Camera*> cameras;
    Camera::ListRunning(cameras);
    // Cameras are asked from the last listed to the first, and the first to see a hit settles it.
    for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
        if (!(*camera)->receivesPointers) continue;
        if (GameObject* object = FrontmostSeenBy(**camera, screenPoint)) return object;
    }
    return nullptr;
}

GameObject* PointerRouter::ReachableAt(Vec2 screenPoint) {
    GameObject* object = ObjectAt(screenPoint);
    // A blocked object still hides what lies behind it: the answer is null, not the next object
    // back.
    return object && IsInteractable(*object) ? object : nullptr;
}

void PointerRouter::Deliver(const InputEvent& event, GameObject* touched) {
    const auto known = std::ranges::find(pointers_, event.finger, &Pointer::finger);
    if (known == pointers_.end()) {
        if (event.kind == Kind::FingerDown) Press(event, touched);
    } else if (event.kind == Kind::FingerMove) {
        Move(*known, event.position);
    } else if (event.kind == Kind::FingerUp || event.kind == Kind::FingerCancel) {
        const Pointer pointer = *known;
        // Erased before Release calls any hook, so an overlay raised by one cannot release the
        // same pointer a second time.
        pointers_.erase(known);
        Release(pointer, event);
    }
}

void PointerRouter::Press(const InputEvent& event, GameObject* object) {
    // An object answers to one finger at a time.
    if (object && std::ranges::any_of(pointers_, [&](const Pointer& other) { return other.pressed == object; })) return;
    pressedAnywhere(object);
    // Without an object no pointer is kept, so later moves and the lift of this finger are
    // ignored.
    if (!object) return;
    const Pointer pointer{event.finger, event.position, event.position, Vec2(0), object, object};
    pointers_.push_back(pointer);
    object->Notify([&](Component& component) { component.OnPress(pointer, true); });
}

void PointerRouter::Move(Pointer& pointer, Vec2 position) {
    // The first reported drag is measured from the press, so the slip within the threshold is not
    // lost. Pressed at x = 100, a move to 105 reports nothing, 110 reports a delta of 10, and 113
    // then reports 3. This needs the old position and the old dragging flag, so it comes before
    // both are updated.
    pointer.delta = position - (pointer.dragging ? pointer.position : pointer.pressedAt);
    pointer.position = position;
    pointer.dragging = pointer.dragging || glm::distance(position, pointer.pressedAt) > kDragThreshold;
    if (!pointer.dragging || !pointer.pressed) return;
    pointer.hovered = ReachableAt(position);
    // A copy, as a handler that brings up an overlay ends every pointer.
    pointer.pressed->Notify([moved = pointer](Component& component) { component.OnDrag(moved); });
}

void PointerRouter::Release(Pointer pointer, const InputEvent& event) {
    if (!pointer.pressed) return;
    const bool lifted = event.kind == Kind::FingerUp;
    if (lifted) pointer.position = event.position;
    pointer.delta = Vec2(0);
    // A cancelled finger hovers over nothing, which rules out both click and drop below.
    pointer.hovered = lifted ? ReachableAt(pointer.position) : nullptr;

    // Even an object that was switched off meanwhile hears of the release, so that it never stays held.
    GameObject& pressed = *pointer.pressed;
    pressed.ForEach<Component>(
        [&](Component& component) { Guard(pressed, [&] { component.OnPress(pointer, false); }); });
    // Checked again because the release hooks may have destroyed either object.
    if (!pointer.pressed || !pointer.hovered) return;
    // Ending on the pressed object is a click even after a drag.
    if (pointer.hovered == &pressed) {
        Click(pressed);
    } else if (pointer.dragging) {
        pointer.hovered->Notify([&](Component& component) { component.OnDrop(pressed); });
    }
}

}  // namespace sb
