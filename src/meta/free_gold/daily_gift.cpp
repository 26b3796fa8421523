/*
 * Decides whether a daily gift is due, draws the week's cells to match, and pays the gift. The
 * state lives in the profile: whether one is due, how many days are collected, and the noon from
 * which the next day is counted. Opening the dialog or coming back to the game refreshes all of
 * it, and GetGold relies on the time noted then.
 */
#include "meta/free_gold/daily_gift.h"

#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "framework/constants.h"
#include "meta/free_gold/free_gold.h"
#include "meta/http/http_client.h"
#include "profile/player_profile.h"
#include "shell/system.h"
#include "ui/dialogs/gui_manager.h"
#include "ui/dialogs/ui_helper.h"

namespace sb {
namespace {

constexpr float kDimmedAlpha = 0.5f;

// The index of the next gift. After the last day the week starts over.
int DueDay(const KyPlayerProfile& profile) {
    // The stored count reaches 7 after the last gift, which is past the last index and so becomes
    // 0.
    const int day = profile.CurrentDayBonus();
    return day >= 0 && day < UIDailyGift::kDays ? day : 0;
}

}  // namespace

void UIDailyGiftItem::SetCollected(bool collected) {
    checker->SetEnabled(collected);
}

void UIDailyGiftItem::SetCurrent(bool current) {
    dayLabelBg->SetEnabled(current);
}

void UIDailyGiftItem::Enable(bool enabled) {
    enabled ? UIHelper::EnableWidget(Object()) : UIHelper::DisableWidget(Object(), kDimmedAlpha);
}

void UIDailyGift::OnInit() {
    const std::vector<Panel*> below = Object().GetAllInChildren<Panel>(Inactive::Include);
    panels.assign(below.begin(), below.end());
}

void UIDailyGift::OnBeginShow(const std::any& /*parameter*/) {
    const bool isOnline = KyHttpClient::IsInternetReachable();
    content->SetActive(true);
    group->SetActive(false);
    objWaiting->SetActive(isOnline);
    notice->Object().SetActive(!isOnline);
    if (isOnline) Refresh();
}

void UIDailyGift::OnApplicationPause(bool paused) {
    if (!paused) OnBeginShow({});
}

void UIDailyGift::Refresh() {
    now = Time::Now();
    // Must run before IsNextDaily is read below, as it may turn that on.
    CalculateIsNextDay();
    objWaiting->SetActive(false);
    group->SetActive(true);

    const KyPlayerProfile& profile = KyPlayerProfile::Instance();
    const bool isDue = profile.IsNextDaily();
    // With two gifts taken and the third due, both values are 2: cells 0 and 1 are checked and
    // cell 2 is current. Once it is taken the count is 3, so today stays 2 and cell 2 is checked
    // too.
    const int collected = isDue ? DueDay(profile) : profile.CurrentDayBonus();
    const int today = isDue ? collected : collected - 1;
    for (int day = 0; day < kDays; ++day) {
        UIDailyGiftItem& item = *items[day];
        item.SetCurrent(day == today);
        item.SetCollected(day < collected);
        item.Enable(day <= today);
        // A collected cell stays bright, but must not take taps.
        if (day < collected) UIHelper::DisableCollider(item.Object());
    }
}

void UIDailyGift::CalculateIsNextDay() const {
    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    // A gift taken on Monday, at 9:00 or at 15:00, is stored as Monday noon. The next is therefore
    // due from Tuesday noon.
    if (profile.IsNextDaily() || now.AddDays(-1).ticks < profile.LastTimeDaily()) return;
    profile.SetIsNextDaily(true);
    profile.SetCurrentDayBonus(DueDay(profile));
}

void UIDailyGift::OnClick(GameObject& clicked) {
    const std::string& name = clicked.Name();
    if (name == "BtnClose") {
        GuiManager::HidePanel(GuiManager::Instance().guiDailyGift);
    } else if (name.starts_with("BtnDay")) {
        // "BtnDay3" gives 2, as the cells count from zero.
        GetGold(name.back() - '1');
    }
}

void UIDailyGift::GetGold(int /*day*/) {
    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    // A second finger may have been on the cell too.
    if (!profile.IsNextDaily()) return;
    const int day = DueDay(profile);
    // These three go in before PayFreeGold, whose save then holds the gift and its record
    // together.
    profile.SetIsNextDaily(false);
    profile.SetLastTimeDaily(now.Date().AddHours(KyGameConstant::DAILY_SCHEDULE_HOUR12).ticks);
    // May store 7, which keeps the whole week checked until the next gift is due.
    profile.SetCurrentDayBonus(day + 1);
    UIHelper::DisableCollider(items[day]->Object());
    items[day]->SetCollected(true);
    PayFreeGold(goldDaily[day]);
    KySystem::Instance().ScheduleDailyGiftNotifications();
}

}  // namespace sb
