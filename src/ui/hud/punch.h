#pragma once

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/tween/ease.h"

namespace sb {

// How the HUD greets a collectible: a picture shrinks and springs back. Its owner steps it, because it starts too often
// in play to make a new tween each time.
class Punch {
public:
    // Starts afresh if it is running.
    void Start(GameObject& target, float fromScale, Vec2 toScale = Vec2(1)) {
        target_ = target.SetLocalScale({fromScale, fromScale, 1});
        from_ = fromScale;
        to_ = toScale;
        elapsed_ = 0;
    }

    // True in the frame in which it comes to rest.
    bool Step() {
        if (!target_) return false;
        elapsed_ += Time::DeltaTime();
        const auto toward = [this](float scale) { return kSpring.Evaluate(from_, scale, elapsed_, kSeconds); };
        target_->SetLocalScale({toward(to_.x), toward(to_.y), 1});
        if (elapsed_ < kSeconds) return false;
        target_ = nullptr;
        return true;
    }

private:
    static constexpr float kSeconds = 0.5f;
    static constexpr Spring kSpring{.amplitude = 0.5f, .period = 0.2f};

    Ref<GameObject> target_;
    float from_ = 1;
    Vec2 to_{1};
    float elapsed_ = 0;
};

}  // namespace sb
