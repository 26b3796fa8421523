#pragma once

#include "engine/scene/game_object.h"

namespace sb {

// Scenery: its children swim across the table nose to tail along a gentle wave, and come back by another way.
class SwimmingSchool final : public Component {
public:
    void Start() override;
    void Update() override;

    // Units a second.
    float speed = 2;
    // From one swimmer to the next, and how far they stray to either side of the line.
    float spacing = 1.5f;
    float spread = 0;
    // The band of Z that its ways lie in.
    float lowestLane = -8;
    float highestLane = 8;

private:
    void ChooseWay();
    void PlaceSwimmers() const;

    // 1 to the right, -1 to the left.
    float heading_ = 1;
    float lane_ = 0;
    float phase_ = 0;
    // How far the leader has come, and where the last one is out of sight.
    float travelled_ = 0;
    float length_ = 0;
};

}  // namespace sb
