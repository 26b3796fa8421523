#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/recycled.h"
#include "engine/scene/game_object.h"
#include "engine/tween/ease.h"

namespace sb {

// A change spread over game time, from the value at its creation. It belongs to a component and ends, without
// completing, when that or its target is destroyed. Tweens never cancel one another. Keep one in a Ref<Tween>.
//
//     Tween::ScaleTo(*this, *button, Vec3(1.25f), 0.5f).Loops(6).OnComplete([this] { isFlicking = false; });
class Tween : public Referable, public Recycled {
public:
    enum class Loop { Restart, PingPong };
    static constexpr int kForever = -1;

    virtual ~Tween() = default;

    // The target of a value tween is its owner's object. Doubles hold every int exactly.
    static Tween& Value(Component& owner, double from, double to, float seconds, std::function<void(double)> onUpdate);
    // These three work in the target's local space.
    static Tween& MoveTo(Component& owner, GameObject& target, Vec3 position, float seconds);
    static Tween& RotateTo(Component& owner, GameObject& target, Quat rotation, float seconds);
    static Tween& ScaleTo(Component& owner, GameObject& target, Vec3 scale, float seconds);
    // Springs the X and Y of the target's scale to `scale`.
    static Tween& PunchScale(Component& owner, GameObject& target, Vec3 scale, float seconds, Spring spring);
    // Springs a value from 0 to `rest`.
    static Tween& Shake(Component& owner, float rest, float seconds, Spring spring,
                        std::function<void(float)> onUpdate);

    static void StopAll(const GameObject& target);
    static bool IsAnyRunning(const GameObject& target);

    // The ease is Ease::OutQuad unless set, and linear for value tweens.
    Tween& Eased(Ease ease);
    // Goes on whatever the time scale, also while the game is paused.
    Tween& InRealTime();
    Tween& Loops(int count, Loop loop = Loop::Restart);
    Tween& OnComplete(std::function<void()> action);

    // Ends it where it is, without completing.
    void Kill();

private:
    friend class TweenRunner;

    template <class Change>
    class Of;

    Tween(Component& owner, GameObject& target, float seconds) : owner_(owner), target_(target), duration_(seconds) {}
    template <class Change>
    static Tween& Start(Component& owner, GameObject& target, float seconds, Change change);
    virtual void Apply(float easedProgress) = 0;
    void Step(float deltaTime);

    Ref<Component> owner_;
    Ref<GameObject> target_;
    std::function<void()> onComplete_;
    float duration_;
    double elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    Loop loop_ = Loop::Restart;
    int loops_ = 1;
    bool inRealTime_ = false;
    bool ended_ = false;
};

// Owns and steps the running tweens.
class TweenRunner {
public:
    void Step(float deltaTime);

private:
    friend class Tween;

    std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace sb
