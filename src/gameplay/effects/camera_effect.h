#pragma once

#include <vector>

#include "engine/scene/game_object.h"

namespace sb {

class Anchor;

// Shakes the main camera when a nuke goes off.
class KyCameraEffect final : public Component {
public:
    // Ignored while it is shaking.
    void Shake();
    bool IsShaking() const { return isShaking_; }

    float PosX() const { return Object().Position().x; }
    void SetPosX(float x);
    float PosZ() const { return Object().Position().z; }
    void SetPosZ(float z);

    void Start() override;

    float shakingTime = 3;
    float shakingAmplitude = 3;
    float shakingPeriod = 0.05f;

private:
    void SetShaking(bool shaking);

    // These keep the guns at the camera's edge; they rest during a shake.
    std::vector<Ref<Anchor>> gunContainers_;
    bool isShaking_ = false;
};

}  // namespace sb
