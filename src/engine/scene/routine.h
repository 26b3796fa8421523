#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/recycled.h"
#include "engine/core/ref.h"

namespace sb {

class Component;

// `co_await Seconds(0.2f)` waits in game time. A wait begun by a routine that has just woken counts from the moment it
// was due, not from the frame, so a chain of waits keeps exact time and order at any frame rate.
struct Seconds {
    explicit Seconds(float seconds) : value(seconds) {}
    float value;
};

// `co_await NextFrame()`.
struct NextFrame {};

// Timed behaviour written as a coroutine, run by Component::StartRoutine. Make it a member function and pass arguments
// by value: references, raw pointers and lambda captures do not survive a wait.
class [[nodiscard]] Routine {
public:
    class promise_type : public Referable, public Recycled {
    public:
        Routine get_return_object() { return Routine(*this); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always await_transform(Seconds wait);
        std::suspend_always await_transform(NextFrame wait);
        void return_void() {}
        void unhandled_exception();

        // Ends the routine now or, when it is running, at its next wait.
        void Stop();

    private:
        friend class Routine;
        friend class RoutineScheduler;

        std::coroutine_handle<promise_type> Handle() {
            return std::coroutine_handle<promise_type>::from_promise(*this);
        }
        void Resume();

        Component* owner_ = nullptr;  // it stops its routines before it goes
        std::uint64_t order_ = 0;
        bool running_ = false;
        bool stopped_ = false;
    };

    Routine(Routine&& other) noexcept : promise_(std::exchange(other.promise_, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

private:
    friend class RoutineScheduler;

    explicit Routine(promise_type& promise) : promise_(&promise) {}

    promise_type* promise_;  // owned until the routine is started
};

// Names a started routine. Safe to keep and use after the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(Ref<Routine::promise_type> routine) : routine_(routine) {}

    bool IsRunning() const { return routine_ != nullptr; }
    void Stop() const {
        if (routine_) routine_->Stop();
    }

private:
    Ref<Routine::promise_type> routine_;
};

// Wakes waiting routines in order of due time, then of start.
class RoutineScheduler {
public:
    // Runs the routine up to its first wait.
    RoutineHandle Start(Component& owner, Routine routine);
    void BeginFrame(double gameTime);
    void RunDue();

private:
    friend class Routine::promise_type;

    struct Wait {
        double due;
        std::uint64_t order;
        Ref<Routine::promise_type> routine;

        // The heap's top is its greatest element.
        bool operator<(const Wait& other) const { return due != other.due ? due > other.due : order > other.order; }
    };

    void WakeAt(double due, Routine::promise_type& routine);
    void WakeAfter(float seconds, Routine::promise_type& routine);

    std::vector<Wait> waits_;
    std::vector<Ref<Routine::promise_type>> nextFrame_;
    double frameTime_ = 0;
    double now_ = 0;  // the due time of the routine being woken, else the frame's time
    bool waking_ = false;
    std::uint64_t started_ = 0;
};

}  // namespace sb
