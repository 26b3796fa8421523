#pragma once

#include "engine/core/time.h"
#include "engine/scene/game_object.h"

namespace sb {

// Turns its object clockwise in the plane of the UI, without end.
class Spin final : public Component {
public:
    explicit Spin(float degreesPerSecond) : speed(degreesPerSecond) {}

    void Update() override {
        angle_ = glm::mod(angle_ - speed * Time::DeltaTime(), 360.0f);
        Object().SetLocalEulerAngles({0, 0, angle_});
    }

    float speed;

private:
    float angle_ = 0;
};

}  // namespace sb
