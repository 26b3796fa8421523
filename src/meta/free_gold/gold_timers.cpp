/*
 * Runs two timers that give free gold up to MAXGOLDHOURLY. The active one counts a minute in
 * memory and pays a small sum by itself, while the hourly one measures from a time saved in the
 * profile and waits for CollectGold. Both tick through CountSecond and pay through PayAt. The
 * hourly one also plans a notification when the game is paused.
 */
#include "meta/free_gold/gold_timers.h"

#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "gameplay/effects/collectibles.h"
#include "meta/free_gold/free_gold.h"
#include "profile/player_profile.h"
#include "shell/bindings.h"
#include "shell/system.h"

namespace sb {
namespace {

using namespace std::chrono_literals;
using KyDefines::MAXGOLDHOURLY;

constexpr Color kReadyColor{0, 1, 0, 1};

// Adds this frame, whatever the time scale, and says whether that completes a second. The excess is dropped, so a
// counted second is never shorter than a real one.
bool CountSecond(float& sumTime) {
    const float frame = Time::DeltaTime();
    // At half speed a frame of 0.01 stands for 0.02 real seconds. A time scale of zero must not be
    // divided by.
    const float unscaled = Time::TimeScale() > 0 ? frame / Time::TimeScale() : frame;
    // A tiny time scale can blow the quotient up: 0.02 at scale 0.01 gives 2 seconds. Above one
    // second the frame's own value is added instead.
    sumTime += unscaled <= 1 ? unscaled : frame;
    if (sumTime <= 1) return false;
    sumTime = 0;
    return true;
}

// Where a timer's rising text starts.
Vec3 TextPlace(const Component& timer) {
    return timer.Object().Position() + 0.01f * kUp;
}

void PayAt(const Component& timer, int amount) {
    // A scene without the collectible manager still pays, but shows no rising text.
    if (auto* collectibles = KyGuiCollectibleManager::Instance())
        collectibles->SpawnUICoinText(TextPlace(timer), amount);
    PayFreeGold(amount);
}

}  // namespace

void KyActiveGoldController::Start() {
    if (!label) label = Object().Get<Label>();
    remainTime = 1min;
    UpdateText();
}

void KyActiveGoldController::Update() {
    if (!bg) return;
    if (KyPlayerProfile::Instance().Gold() >= MAXGOLDHOURLY) return SetShown(false);
    // The label's enabled state remembers whether the timer was hidden. When gold drops below the
    // limit again, a whole new minute starts.
    if (!label->IsEnabled()) {
        remainTime = 1min;
        SetShown(true);
        UpdateText();
    }
    if (!CountSecond(sumTime_)) return;
    if (--remainTime <= 0s) {
        PayAt(*this, KyDefines::ACTIVE_GOLD_PER_MINUTE);
        // Reset before the text is drawn, so the count goes from 01 to 00 and on to 59.
        remainTime = 1min;
    }
    UpdateText();
}

void KyActiveGoldController::UpdateText() {
    // A full minute leaves no remainder and shows as "00".
    label->SetText(fmt::format("{:02}", (remainTime % 1min).count()));
}

void KyActiveGoldController::SetShown(bool shown) {
    label->SetEnabled(shown);
    bg->SetEnabled(shown);
    // Switching off the sprite alone would leave its child objects on screen.
    for (GameObject* ornament : bg->Object().Children()) ornament->SetActive(shown);
}

void KyHourlyGoldController::Start() {
    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    // Zero means that no wait has begun, so the first one starts now.
    if (profile.LastTimeHourly() == 0) profile.SetLastTimeHourly(Time::Now().ticks);
    // Measured from the saved time, so time spent away from the game counts too.
    elapsedTime = TimeSpan(Time::Now().SecondsSince({profile.LastTimeHourly()}));
    UpdateText();
}

void KyHourlyGoldController::Update() {
    if (IsReady() || !CountSecond(sumTime_)) return;
    elapsedTime += oneSecond;
    UpdateText();
}

void KyHourlyGoldController::UpdateText() {
    button->Object().SetActive(IsReady());
    label->color = IsReady() ? kReadyColor : kWhite;
    if (IsReady()) {
        label->SetText("");
        FlickBtn();
        return;
    }
    remainTime = totalTime - elapsedTime;
    // The fraction is dropped: 3725.9 seconds left show as "1:02:05".
    const std::chrono::hh_mm_ss left(std::chrono::floor<std::chrono::seconds>(remainTime));
    label->SetText(fmt::format("{}:{:02}:{:02}", left.hours().count(), left.minutes().count(), left.seconds().count()));
}

void KyHourlyGoldController::FlickBtn() {
    // Keeps a second tween from starting on a button that is already pulsing.
    if (std::exchange(isFlicking, true)) return;
    constexpr Pulse kPulse = btnAddGoldTweenParam;
    tween_ = Tween::ScaleTo(*this, button->Object(), kPulse.scale, kPulse.seconds).Loops(kPulse.loops);
    tween_->OnComplete([this] { EndPulse(); });
}

// Runs when the pulse has finished, and also from CollectGold, where it may cut one short. The
// scale is therefore set back by hand.
void KyHourlyGoldController::EndPulse() {
    if (tween_) tween_->Kill();
    isFlicking = false;
    button->Object().SetLocalScale(Vec3(1));
}

void KyHourlyGoldController::CollectGold() {
    if (!IsReady()) return;
    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    // The new wait is noted before any payment, so that the same save covers it.
    profile.SetLastTimeHourly(Time::Now().ticks);
    elapsedTime = 0s;

    // Fills the gold up to the limit and pays no fixed sum. Were the limit 1000, a player with 300
    // would get 700.
    if (const int missing = MAXGOLDHOURLY - profile.Gold(); missing > 0) return PayAt(*this, missing);
    if (auto* collectibles = KyGuiCollectibleManager::Instance()) {
        collectibles->SpawnUIText(TextPlace(*this), KySystem::Instance().isVNese ? "Đầy" : "Full");
    }
    EndPulse();
    // Nothing was paid here, so the restarted wait has to be saved separately.
    profile.ForceSave();
}

void KyHourlyGoldController::OnApplicationPause(bool paused) {
    // A player already at the limit has nothing to collect, so no notification is planned.
    if (paused && KyPlayerProfile::Instance().Gold() < MAXGOLDHOURLY) RegisterNotification();
}

void KyHourlyGoldController::RegisterNotification() const {
    using KyGameConstant::HOURLY_NOTIFY;
    const char* text =
        KySystem::Instance().isVNese ? "💰 Đã có xu miễn phí 💰 Vào game nhận ngay 🎁" : "💰 Full Gold Bonus 💰 Get now 🎁";
    // Clears the one planned at an earlier pause before the new one is scheduled.
    NotificationBinding::Cancel(HOURLY_NOTIFY);
    NotificationBinding::ScheduleNotify(HOURLY_NOTIFY, text, Time::Now().AddSeconds(remainTime.count()), true);
    NotificationBinding::Commit();
}

}  // namespace sb
