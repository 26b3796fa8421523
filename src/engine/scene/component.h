#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/routine.h"

namespace sb {

class GameObject;
struct Pointer;

// One piece of an object's behaviour, made by GameObject::Add. Constructors only set fields; the work starts in Awake.
class Component : public Referable {
public:
    virtual ~Component() = default;

    GameObject& Object() const { return *object_; }
    // The object's name.
    const std::string& Name() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and past OnEnable.
    bool IsRunning() const { return running_; }

    // Removes the component at the end of the frame.
    void Destroy();
    // Removes it now; its memory lasts until the end of the frame, so this is safe from inside its own hooks.
    void DestroyImmediate();

    // Runs the routine up to its first wait. It stops when the object is deactivated or the component destroyed, and
    // does not start on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    // A routine that waits, then acts once.
    RoutineHandle After(float seconds, std::function<void()> action);
    void StopAllRoutines();

    // The first time the object is active, once its builder has finished wiring.
    virtual void Awake() {}
    virtual void OnEnable() {}
    // Before the first Update.
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    // Only after an Awake. When a scene ends, all its objects are still there to be read during this hook.
    virtual void OnDestroy() {}

    virtual void OnApplicationPause(bool /*paused*/) {}
    // Before anything is destroyed. The preferences are saved after the last OnDestroy.
    virtual void OnApplicationQuit() {}
    // The developer GUI's pass over the frame.
    virtual void OnGUI() {}
    // An event by name; see GameObject::SendMessage.
    virtual void OnMessage(std::string_view /*name*/) {}

    // A click goes to the touched object and then to each of its ancestors, so a panel can branch on the name.
    virtual void OnClick(GameObject& /*clicked*/) {}
    // These go to the touched object alone. A press is always followed by its release, unless the object is gone.
    virtual void OnPress(const Pointer& /*pointer*/, bool /*pressed*/) {}
    virtual void OnDrag(const Pointer& /*pointer*/) {}
    // Something was dragged here and let go.
    virtual void OnDrop(GameObject& /*dragged*/) {}

private:
    friend class GameObject;
    friend class RoutineScheduler;
    friend class World;

    // Runs whichever of Awake, OnEnable and OnDisable the component's state now calls for.
    void Refresh();
    void RunLastHooks();
    void Expire();

    GameObject* object_ = nullptr;
    std::vector<RoutineHandle> routines_;
    bool enabled_ = true;
    bool building_ = false;
    bool awake_ = false;
    bool running_ = false;
    bool started_ = false;
    bool dying_ = false;
    bool dead_ = false;
};

}  // namespace sb
