/*
 * Moves a component through its life by checking its flags against what its object's state calls
 * for. Changes of enabling or activity end in Refresh, which runs the hooks that are due, while
 * immediate destruction goes through RunLastHooks and then Expire. Routines stop on deactivation
 * and on death.
 */
#include "engine/scene/component.h"

#include "engine/core/guard.h"
#include "engine/scene/world.h"

namespace sb {
namespace {

Routine ActLater(float seconds, std::function<void()> action) {
    co_await Seconds(seconds);
    action();
}

}  // namespace

const std::string& Component::Name() const {
    return object_->Name();
}

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Refresh();
}

void Component::Destroy() {
    World::Get().doomedComponents_.emplace_back(this);
}

void Component::DestroyImmediate() {
    if (dying_) return;
    RunLastHooks();
    Expire();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (dying_ || !object_->IsActiveInHierarchy()) return {};
    return World::Get().routines_.Start(*this, std::move(routine));
}

RoutineHandle Component::After(float seconds, std::function<void()> action) {
    return StartRoutine(ActLater(seconds, std::move(action)));
}

void Component::StopAllRoutines() {
    while (!routines_.empty()) {
        const RoutineHandle routine = routines_.back();
        // Off the list before it is stopped, so a nested call cannot stop it twice.
        routines_.pop_back();
        routine.Stop();
    }
}

void Component::Refresh() {
    if (building_) return;
    if (!object_->IsActiveInHierarchy()) {
        StopAllRoutines();
    } else if (!awake_ && !dying_) {
        awake_ = true;
        Guard(*this, [this] { Awake(); });
    }

    // Worked out after Awake, which may itself disable the component; OnEnable is then skipped.
    const bool shouldRun = enabled_ && awake_ && !dying_ && object_->IsActiveInHierarchy();
    if (shouldRun == running_) return;
    // Set ahead of the hook, so that a nested Refresh compares with the new state.
    running_ = shouldRun;
    if (running_ && !started_) World::Get().unstarted_.emplace_back(this);
    Guard(*this, [this] { running_ ? OnEnable() : OnDisable(); });
}

void Component::RunLastHooks() {
    if (dying_) return;
    dying_ = true;
    // With dying_ set this can only switch off, so OnDisable comes before OnDestroy.
    Refresh();
    StopAllRoutines();
    if (awake_) Guard(*this, [this] { OnDestroy(); });
}

void Component::Expire() {
    dying_ = dead_ = true;
    running_ = false;
    StopAllRoutines();
    ExpireRefs();
    World::Get().hasDead_ = true;
}

}  // namespace sb
