/*
 * Lowers the alpha of an optional label and sprite from a routine, which StartEffect stops and
 * begins again from full.
 */
#include "gameplay/effects/text_fade_out.h"

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

namespace sb {

void KyTextFadeOut::StartEffect() {
    SetAlpha(1);
    numberSteps_ = stepTime > 0 ? static_cast<int>(totalTime / stepTime) : 0;
    stepAlpha_ = 1 / static_cast<float>(std::max(numberSteps_, 1));
    fade_.Stop();
    fade_ = StartRoutine(Fade());
}

Routine KyTextFadeOut::Fade() {
    for (int step = 0; step < numberSteps_; ++step) {
        co_await Seconds(stepTime);
        // Counts from step 0, so ten steps set 1, 0.9 and so on down to 0.1, and switching off
        // removes the rest.
        SetAlpha(1 - static_cast<float>(step) * stepAlpha_);
    }
    Object().SetActiveRecursively(false);
}

void KyTextFadeOut::SetAlpha(float alpha) {
    if (label) label->color.a = alpha;
    if (sprite) sprite->color.a = alpha;
}

}  // namespace sb
