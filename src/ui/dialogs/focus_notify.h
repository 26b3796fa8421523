#pragma once

#include "engine/scene/component.h"

namespace sb {

// Draws the eye to a control by pulsing its object's scale.
class KyFocusNotify final : public Component {
public:
    static constexpr float SCALE_STEP = 10;
    static constexpr float MIN_SCALE = 1;
    static constexpr float MAX_SCALE = 3;

    void Setup();
    // Leaves the scale where it is.
    void Reset() { isScaling_ = false; }

    void Update() override;

private:
    bool isScaling_ = false;
    float direction_ = 1;
    float currentScale_ = MIN_SCALE;
};

}  // namespace sb
