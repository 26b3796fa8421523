#pragma once

#include <optional>

#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace sb {
class Camera;
class KyFish;
class KyFishManager;
class KyPlayerController;
}  // namespace sb

namespace sb::play {

class Driver;

// Plays a seat as a fair player would, with one finger and only by what is on the screen: picks a fish, more likely a
// near one, leads it and holds fire until it is caught or gone or has taken too long. It rests when there is nothing to
// shoot at, and presses no button but the OK of a notice that is in its way. Seats are numbered as SeatAt numbers them,
// and seat N plays with finger N, so that players around a shared table keep out of each other's way.
class AutoPlayer {
public:
    // Throws Failure when the scene has no such seat.
    explicit AutoPlayer(Driver& driver, int seat = 0);

    // Decides what the finger does in the next frame.
    void Act();
    void Lift();

private:
    bool IsWorthAiming(const KyFish& fish) const;
    void PickTarget();
    // Where a bullet fired now would meet the target.
    Vec3 LeadPoint() const;
    void Press(Vec2 toward);

    Driver& driver_;
    const int fingerId_;
    Ref<KyPlayerController> seat_;
    Ref<KyFishManager> fishManager_;
    Ref<Camera> camera_;
    Random random_;

    Ref<KyFish> target_;
    int targetIdentity_ = 0;
    Vec3 lastSeenAt_{0};
    double lastSeenTime_ = 0;
    double givesUpAt_ = 0;
    std::optional<Vec2> finger_;
    bool hasPressed_ = false;
};

// That many seconds of it, lifting the finger at the end.
void Autoplay(Driver& driver, double seconds, int seat = 0);

}  // namespace sb::play
