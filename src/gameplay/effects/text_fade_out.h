#pragma once

#include "engine/scene/game_object.h"

namespace sb {

class Label;
class Sprite;

// Fades a label and its backing in steps, then switches its object and all under it off.
class KyTextFadeOut final : public Component {
public:
    void StartEffect();

    float totalTime = 1;
    float stepTime = 0.1f;
    Ref<Label> label;
    Ref<Sprite> sprite;

private:
    Routine Fade();
    void SetAlpha(float alpha);

    int numberSteps_ = 0;
    float stepAlpha_ = 0;
    RoutineHandle fade_;
};

}  // namespace sb
