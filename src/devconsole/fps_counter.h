#pragma once

#include "engine/scene/component.h"

namespace sb {

// Measures the frame rate by the real clock.
class FPSCounter final : public Component {
public:
    void Start() override { StartRoutine(Measure()); }

    // Seconds between measurements.
    float frequency = 0.5f;
    int fps = 0;

private:
    Routine Measure();
};

}  // namespace sb
