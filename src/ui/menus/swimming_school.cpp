#include "ui/menus/swimming_school.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"

namespace sb {
namespace {

// From the middle of the table to where the largest creature is out of sight.
constexpr float kReach = 21;
constexpr float kWaveHeight = 0.8f;
// Radians for each unit swum.
constexpr float kWaveRate = 0.22f;
// The golden angle, which scatters a school evenly.
constexpr float kScatter = 2.4f;

}  // namespace

void SwimmingSchool::Start() {
    length_ = 2 * kReach + spacing * static_cast<float>(Object().Children().size());
    ChooseWay();
    travelled_ = Random::Shared().Range(0.05f, 0.9f) * length_;
    PlaceSwimmers();
}

void SwimmingSchool::Update() {
    travelled_ += speed * Time::DeltaTime();
    if (travelled_ > length_) ChooseWay();
    PlaceSwimmers();
}

void SwimmingSchool::ChooseWay() {
    Random& random = Random::Shared();
    heading_ = random.Next(2) == 0 ? 1 : -1;
    lane_ = random.Range(lowestLane, highestLane);
    phase_ = random.Range(0.0f, 2 * kPi);
    travelled_ = 0;
}

void SwimmingSchool::PlaceSwimmers() const {
    float place = 0;
    for (GameObject* swimmer : Object().Children()) {
        const float x = heading_ * (travelled_ - place * spacing - kReach);
        const float wave = x * kWaveRate + phase_;
        const float slope = kWaveHeight * kWaveRate * std::cos(wave);
        swimmer->SetLocalPosition({x, 0, lane_ + kWaveHeight * std::sin(wave) + spread * std::sin(place * kScatter)});
        swimmer->SetLocalEulerAngles({0, -std::atan(slope) * kRadToDeg, 0});
        // Creatures are drawn facing left.
        const float size = swimmer->LocalScale().z;
        swimmer->SetLocalScale({-heading_ * size, size, size});
        ++place;
    }
}

}  // namespace sb
