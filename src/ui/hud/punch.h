#pragma once

#include "engine/tween/tween.h"

namespace sb {

// How the HUD greets a collectible: the target shrinks and springs back. It replaces the punch kept in `running`.
inline Tween& Punch(Component& owner, Ref<Tween>& running, GameObject& target, float fromScale,
                    Vec2 toScale = Vec2(1)) {
    constexpr float kSeconds = 0.5f;
    constexpr Spring kSpring{.amplitude = 0.5f, .period = 0.2f};
    if (running) running->Kill();
    target.SetLocalScale({fromScale, fromScale, 1});
    running = Tween::PunchScale(owner, target, {toScale, 1}, kSeconds, kSpring);
    return *running;
}

}  // namespace sb
