/*
 * Makes tweens and steps them. The factories pass a callable to Start, which stores it with the
 * timing in the runner's list and returns a reference for chaining. A step turns elapsed time into
 * a round and a progress, eases the progress and hands it to the callable. Kill marks a tween and
 * empties the Refs to it; the runner erases marked tweens after its loop, so callbacks may kill or
 * begin tweens during a step.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/engine.h"

namespace sb {
namespace {

// A tween this near its end has ended: thirty frames of 1/60 s must make half a second.
constexpr double kTolerance = 1e-5;

}  // namespace

// A tween and the change it makes, in one piece of memory.
template <class Change>
class Tween::Of final : public Tween {
public:
    Of(Component& owner, GameObject& target, float seconds, Change change)
        : Tween(owner, target, seconds), change_(std::move(change)) {}

private:
    void Apply(float easedProgress) override { change_(easedProgress); }

    Change change_;
};

template <class Change>
Tween& Tween::Start(Component& owner, GameObject& target, float seconds, Change change) {
    return *Engine::Get().tweens.tweens_.emplace_back(
        std::make_unique<Of<Change>>(owner, target, seconds, std::move(change)));
}

Tween& Tween::Value(Component& owner, double from, double to, float seconds, std::function<void(double)> onUpdate) {
    return Start(owner, owner.Object(), seconds,
                 [from, to, report = std::move(onUpdate)](float t) { report(std::lerp(from, to, double{t})); })
        .Eased(Ease::Linear);
}

Tween& Tween::MoveTo(Component& owner, GameObject& target, Vec3 position, float seconds) {
    // The start is read now, at creation. The plain reference to the target is usable because the
    // runner kills a tween whose target has gone before stepping it.
    return Start(owner, target, seconds, [&target, from = target.LocalPosition(), position](float t) {
        target.SetLocalPosition(glm::mix(from, position, t));
    });
}

Tween& Tween::RotateTo(Component& owner, GameObject& target, Quat rotation, float seconds) {
    return Start(owner, target, seconds, [&target, from = target.LocalRotation(), rotation](float t) {
        target.SetLocalRotation(Slerp(from, rotation, t));
    });
}

Tween& Tween::ScaleTo(Component& owner, GameObject& target, Vec3 scale, float seconds) {
    return Start(owner, target, seconds, [&target, from = target.LocalScale(), scale](float t) {
        target.SetLocalScale(glm::mix(from, scale, t));
    });
}

Tween& Tween::PunchScale(Component& owner, GameObject& target, Vec3 scale, float seconds, Spring spring) {
    // The linear ease set below keeps t proportional to time, so t * seconds is the spring's
    // elapsed time. Z takes its final value at the first step.
    const auto change = [&target, from = target.LocalScale(), scale, seconds, spring](float t) {
        const auto axis = [&](int i) { return spring.Evaluate(from[i], scale[i], t * seconds, seconds); };
        target.SetLocalScale({axis(0), axis(1), scale.z});
    };
    return Start(owner, target, seconds, change).Eased(Ease::Linear);
}

Tween& Tween::Shake(Component& owner, float rest, float seconds, Spring spring, std::function<void(float)> onUpdate) {
    // The value runs from 0 to `seconds` linearly, so what arrives here is the elapsed time
    // itself.
    return Value(owner, 0, seconds, seconds, [rest, seconds, spring, report = std::move(onUpdate)](double elapsed) {
        report(spring.Evaluate(0, rest, static_cast<float>(elapsed), seconds));
    });
}

void Tween::StopAll(const GameObject& target) {
    for (const auto& tween : Engine::Get().tweens.tweens_) {
        if (tween->target_.Get() == &target) tween->Kill();
    }
}

bool Tween::IsAnyRunning(const GameObject& target) {
    // Killed tweens stay listed until the runner erases them, so ended_ has to be tested.
    return std::ranges::any_of(Engine::Get().tweens.tweens_,
                               [&](const auto& tween) { return !tween->ended_ && tween->target_.Get() == &target; });
}

Tween& Tween::InRealTime() {
    inRealTime_ = true;
    return *this;
}

Tween& Tween::Eased(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::Loops(int count, Loop loop) {
    loops_ = count;
    loop_ = loop;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    onComplete_ = std::move(action);
    return *this;
}

void Tween::Kill() {
    ended_ = true;
    ExpireRefs();
}

void Tween::Step(float deltaTime) {
    elapsed_ += inRealTime_ ? Time::RealDeltaTime() : deltaTime;
    // A duration of zero completes at once, which also avoids the divisions by it below.
    const bool complete = duration_ <= 0 || (loops_ != kForever && elapsed_ + kTolerance >= double{duration_} * loops_);
    // Take 0.5 s and two loops. At 0.7 s the quotient is 1.4: round 1, progress 0.4, which
    // PingPong turns into 0.6. On completion the round is again 1 with progress 1, so PingPong
    // ends at 0.
    const double round = complete ? loops_ - 1 : std::floor(elapsed_ / duration_);
    const auto progress = static_cast<float>(complete ? 1 : elapsed_ / duration_ - round);
    const bool backwards = loop_ == Loop::PingPong && std::fmod(round, 2) == 1;
    Apply(Evaluate(ease_, backwards ? 1 - progress : progress));
    // Apply may have killed this tween, and a killed tween does not complete.
    if (!complete || ended_) return;
    // Ended before the callback, so that IsAnyRunning no longer counts it there.
    Kill();
    if (onComplete_ && owner_) onComplete_();
}

void TweenRunner::Step(float deltaTime) {
    // A tween begun by a callback takes its first step in the next frame.
    for (std::size_t i = 0, count = tweens_.size(); i < count; ++i) {
        // The list may grow during a step, but the tween stays where it is, since the vector holds
        // pointers.
        Tween& tween = *tweens_[i];
        if (!tween.owner_ || !tween.target_) tween.Kill();
        if (tween.ended_) continue;
        // Taken beforehand, as a callback may empty owner_ and the report below still needs the
        // name.
        const Component& owner = *tween.owner_;
        try {
            tween.Step(deltaTime);
        } catch (...) {
            // Without this a callback that throws would be called again next frame.
            tween.Kill();
            ReportException(owner.Name());
        }
    }
    std::erase_if(tweens_, [](const auto& tween) { return tween->ended_; });
}

}  // namespace sb
