/*
 * Handles the taps of the evening gift, the rating offer and the gift code entry. The first two
 * note in the profile that the offer was used, then pay through PayFreeGold, whose save covers
 * both. A refused rating pays nothing and so saves by itself. The dialogs close themselves through
 * GuiManager.
 */
#include "meta/free_gold/gift_dialogs.h"

#include "data/localization.h"
#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "framework/constants.h"
#include "framework/utils.h"
#include "meta/free_gold/free_gold.h"
#include "profile/player_profile.h"
#include "shell/bindings.h"
#include "shell/system.h"
#include "ui/dialogs/gui_manager.h"

namespace sb {
namespace {

using namespace KyGameConstant;

// As the profile's LastTimeShowRating.
constexpr std::int64_t kNeverAskAgain = -1;
constexpr int kMaxRefusals = 3;

}  // namespace

void UILuckyGold::OnBeginShow(const std::any& /*parameter*/) {
    content->SetText(Text(kLuckyGoldText, KyDefines::LUCKY_GOLD));
}

void UILuckyGold::OnClick(GameObject& clicked) {
    if (clicked.Name() == "BtnOk") DoBtnOk();
}

void UILuckyGold::DoBtnOk() {
    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    // Date drops the time of day, so a gift taken at 21:00 on Monday leads to Tuesday's hour, not
    // to a full day later.
    const DateTime next = Time::Now().Date().AddDays(1).AddHours(DAILY_SCHEDULE_HOUR19);
    profile.SetNextTimeLuckyGold(next.ticks);
    RegisterNotify(next);
    profile.SetCountingLuckyGold(profile.CountingLuckyGold() + 1);
    // Tests the count just raised, so the gift that reaches MAX_LUCKY_GOLD also cancels the
    // notification. This has to follow RegisterNotify.
    if (profile.CountingLuckyGold() >= MAX_LUCKY_GOLD) {
        NotificationBinding::Cancel(DAILY_NOTIFY19);
        NotificationBinding::Commit();
    }
    // Last of the profile changes, because this call writes them to disk.
    PayFreeGold(KyDefines::LUCKY_GOLD);
    Hide();
}

void UILuckyGold::RegisterNotify(DateTime time) {
    KySystem::Instance().RegisterNotifyLuckyGold(time);
}

void UILuckyGold::Hide() {
    GuiManager::HidePanel(GuiManager::Instance().guiLuckyGold);
}

void UIRating::OnInit() {
    for (int index = 0; index < kStars; ++index) {
        // Names count from 1 and the array from 0. The result is used without a test, so the scene
        // must hold all five stars.
        const GameObject* star = starContainter->FindChild("Star" + std::to_string(index + 1));
        stars[index] = star->GetInChildren<Sprite>(Inactive::Include);
    }
}

void UIRating::OnBeginShow(const std::any& /*parameter*/) {
    coinValue->SetText(std::to_string(RATING_GOLD_BONUS));
    // Starts at five on each opening, whatever was picked before.
    currentStar = kStars;
    SetSelectStar(currentStar);
}

void UIRating::SetStarStatus(int index, bool isOn) {
    // at() throws on an index outside the five stars.
    Sprite& star = *stars.at(index);
    star.SetSprite(isOn ? "star_rate" : "star_empty");
    star.MakePixelPerfect();
}

void UIRating::SetSelectStar(int count) {
    // A count of 3 lights indexes 0 to 2.
    for (int index = 0; index < kStars; ++index) SetStarStatus(index, index < count);
}

void UIRating::OnClick(GameObject& clicked) {
    const std::string& name = clicked.Name();
    if (name == "RateNow" || name == "RateLater") {
        ClickRate(name == "RateNow");
    } else if (name.starts_with("Star")) {
        // "Star4" gives 4, a count of stars and not an index.
        currentStar = name.back() - '0';
        SetSelectStar(currentStar);
    }
}

void UIRating::ClickRate(bool isRate) {
    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    if (isRate) {
        profile.SetLastTimeShowRating(kNeverAskAgain);
        PayFreeGold(RATING_GOLD_BONUS);
    } else {
        profile.SetCountingShowRating(profile.CountingShowRating() + 1);
        // The third refusal stores the same mark as an accepted offer.
        if (profile.CountingShowRating() >= kMaxRefusals) profile.SetLastTimeShowRating(kNeverAskAgain);
        // No gold is paid on this path, so PayFreeGold does not save the refusal.
        profile.ForceSave();
    }
    // First, so that a link which fails to open does not leave the offer up to be paid again.
    Hide();
    if (isRate) KyUtils::OpenAppStore(KySystem::Instance().appIdentifier);
}

void UIRating::Hide() {
    GuiManager::HidePanel(GuiManager::Instance().guiRating);
}

void UIGiftCode::OnClick(GameObject& clicked) {
    if (clicked.Name() == "BtnClose") {
        GuiManager::HidePanel(GuiManager::Instance().guiGiftCode);
    } else if (clicked.Name() == "Submit") {
        OnSubmit();
    }
}

}  // namespace sb
