#include "engine/scene/routine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guard.h"
#include "engine/engine.h"

namespace sb {
namespace {

// Frame times are sums of fractions; a wait that ends this near a frame ends in it.
constexpr double kTolerance = 1e-7;
// Keeps a loop of empty waits from holding the frame for ever.
constexpr double kShortestChainedWait = 1e-4;

}  // namespace

Routine::~Routine() {
    if (promise_) promise_->Handle().destroy();
}

std::suspend_always Routine::promise_type::await_transform(Seconds wait) {
    Engine::Get().routines.WakeAfter(wait.value, *this);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame /*wait*/) {
    Engine::Get().routines.nextFrame_.emplace_back(this);
    return {};
}

void Routine::promise_type::unhandled_exception() {
    ReportException(owner_->Name());
}

void Routine::promise_type::Stop() {
    stopped_ = true;
    ExpireRefs();
    if (!running_) Handle().destroy();
}

void Routine::promise_type::Resume() {
    running_ = true;
    Handle().resume();
    running_ = false;
    if (stopped_ || Handle().done()) Handle().destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::promise_type& promise = *std::exchange(routine.promise_, nullptr);
    promise.owner_ = &owner;
    promise.order_ = ++started_;
    const RoutineHandle handle(promise);
    std::erase_if(owner.routines_, [](const RoutineHandle& other) { return !other.IsRunning(); });
    owner.routines_.push_back(handle);
    promise.Resume();
    return handle;
}

void RoutineScheduler::BeginFrame(double gameTime) {
    now_ = frameTime_ = gameTime;
    for (const auto& routine : nextFrame_) {
        if (routine) WakeAt(gameTime, *routine);
    }
    nextFrame_.clear();
}

void RoutineScheduler::RunDue() {
    waking_ = true;
    while (!waits_.empty() && waits_.front().due <= frameTime_ + kTolerance) {
        std::pop_heap(waits_.begin(), waits_.end());
        const Wait wait = waits_.back();
        waits_.pop_back();
        now_ = wait.due;
        if (wait.routine) wait.routine->Resume();
    }
    waking_ = false;
    now_ = frameTime_;
}

void RoutineScheduler::WakeAt(double due, Routine::promise_type& routine) {
    waits_.push_back({due, routine.order_, routine});
    std::push_heap(waits_.begin(), waits_.end());
}

// Due times are whole microseconds: five waits of 0.2f are one second, and two chains that meet are exactly tied.
void RoutineScheduler::WakeAfter(float seconds, Routine::promise_type& routine) {
    const double shortest = waking_ ? kShortestChainedWait : 0;
    const double wait = seconds > shortest ? seconds : shortest;
    WakeAt((std::floor((now_ + kTolerance) * 1e6) + std::round(wait * 1e6)) / 1e6, routine);
}

}  // namespace sb
