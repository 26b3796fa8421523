#include "play/autoplay.h"

#include "gameplay/fish/fish_manager.h"
#include "gameplay/guns/gun.h"
#include "gameplay/seat/player_controller.h"
#include "play/driver.h"
#include "play/screen.h"
#include "play/seats.h"
#include "shell/system.h"

namespace sb::play {
namespace {

using Kind = InputEvent::Kind;

// The finger goes down this far from the gun: clear of its buttons, and within a shared table's touch area.
constexpr float kPressDistance = 165;
// Fish nearer the screen's edge than this, or than this to the gun, are left alone.
constexpr float kEdgeMargin = 40;
constexpr float kNearestAim = 3;
constexpr float kShortestChase = 2;
constexpr float kLongestChase = 5;

// The lone button of a message box that interrupts play, such as an advert's reward. A match's box ends the match, and
// is left for the script.
std::optional<Vec2> NoticeButton() {
    if (KySystem::GetCurrentPlayerMode() == KyPlayerMode::Online) return std::nullopt;
    return FindTapPoint("UIMessageDialog/Btn02") ? std::nullopt : FindTapPoint("UIMessageDialog/Btn01");
}

}  // namespace

AutoPlayer::AutoPlayer(Driver& driver, int seat)
    : driver_(driver),
      fingerId_(seat),
      seat_(SeatAt(seat)),
      fishManager_(KyFishManager::Instance()),
      camera_(Camera::Main()),
      // Seeded apart from the engine, whose own chance stays as it is.
      random_(Random(driver.clock.seed).NextBits() + static_cast<std::uint64_t>(driver.engine.clock.frame)) {}

void AutoPlayer::Act() {
    if (!seat_ || !seat_->currentGun) return Lift();
    const bool keepsTarget = target_ && target_->fishIdentify == targetIdentity_ && IsWorthAiming(*target_) &&
                             driver_.Seconds() < givesUpAt_;
    if (keepsTarget) {
        const Vec2 aim = glm::clamp(camera_->WorldToScreenPoint(LeadPoint()), Vec2(1), kScreenSize - 1.0f);
        if (!finger_) {
            Press(aim);
        } else if (!seat_->isDragging) {
            Lift();
        } else {
            finger_ = aim;
            driver_.Touch(Kind::FingerMove, fingerId_, aim);
        }
    } else {
        // A new fish is watched for a frame, to see which way it swims.
        PickTarget();
        if (!target_) return Lift();
    }
    lastSeenAt_ = target_->Object().Position();
    lastSeenTime_ = driver_.Seconds();
}

void AutoPlayer::Press(Vec2 toward) {
    const int cost = seat_->GetCurrentBetMultiplier() * seat_->currentGun->ConfigGun()->bulletPrice;
    if (seat_->IsSwappingGun() || (hasPressed_ && seat_->Gold() < cost)) return;
    const Vec2 gun = camera_->WorldToScreenPoint(seat_->gunAnchor->Position());
    const Vec2 point = gun + Vec2(Normalized(Vec3(toward - gun, 0))) * kPressDistance;
    finger_ = PointerRouter::ObjectAt(point) ? NoticeButton() : point;
    if (!finger_) return;
    driver_.Touch(Kind::FingerDown, fingerId_, *finger_);
    hasPressed_ = true;
}

void AutoPlayer::Lift() {
    if (finger_) driver_.Touch(Kind::FingerUp, fingerId_, *finger_);
    finger_.reset();
}

bool AutoPlayer::IsWorthAiming(const KyFish& fish) const {
    if (fish.state != KyFishState::Swim || !fish.Object().IsActiveInHierarchy()) return false;
    const Vec3 position = fish.Object().Position();
    const Vec3 offset = position - seat_->gunAnchor->Position();
    const Rect inSight{Vec2(kEdgeMargin), kScreenSize - kEdgeMargin};
    return camera_->Sees(fish.Object(), camera_->View().Distance(position)) &&
           inSight.Contains(camera_->WorldToScreenPoint(position)) && glm::length(offset) > kNearestAim &&
           glm::dot(offset, seat_->Object().Forward()) > 0;
}

void AutoPlayer::PickTarget() {
    target_ = nullptr;
    float totalWeight = 0;
    for (KyFish& fish : fishManager_->GetActiveFishes()) {
        if (!IsWorthAiming(fish)) continue;
        const float weight = 1 / glm::distance(fish.Object().Position(), seat_->gunAnchor->Position());
        totalWeight += weight;
        if (random_.Value() * totalWeight <= weight) target_ = fish;
    }
    if (!target_) return;
    targetIdentity_ = target_->fishIdentify;
    givesUpAt_ = driver_.Seconds() + random_.Range(kShortestChase, kLongestChase);
}

Vec3 AutoPlayer::LeadPoint() const {
    const Vec3 position = target_->Object().Position();
    const Vec3 velocity = (position - lastSeenAt_) / static_cast<float>(driver_.Seconds() - lastSeenTime_);
    const KyGun& gun = *seat_->currentGun;
    Vec3 meeting = position;
    for (int refinement = 0; refinement < 2; ++refinement) {
        const float flightTime = glm::distance(meeting, gun.barrelAnchor->Position()) / gun.ConfigGun()->bulletSpeed;
        meeting = position + velocity * flightTime;
    }
    return meeting;
}

void Autoplay(Driver& driver, double seconds, int seat) {
    AutoPlayer player(driver, seat);
    for (const double end = driver.Seconds() + seconds; driver.Seconds() < end; driver.Step()) player.Act();
    player.Lift();
    driver.Step();
}

}  // namespace sb::play
