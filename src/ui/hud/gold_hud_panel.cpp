/*
 * Counts a gold label towards the gold of its seat or of the profile, and alerts a player who runs
 * short. UpdateGold and UpdateUI compare the amount with the last target and pass a change to
 * CountTo, whose tween writes the label through SetGold. StartOutOfCoinNotify pulses the add-gold
 * button, shows a timed notice and, in single player, may open the shop and the gift box. The
 * flicker components run apart from the panel, each on a routine started when it is enabled.
 */
#include "ui/hud/gold_hud_panel.h"

#include <array>
#include <cmath>

#include "data/localization.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "framework/utils.h"
#include "gameplay/seat/player_controller.h"
#include "meta/ads/ads.h"
#include "meta/ads/giftbox_panel.h"
#include "profile/player_profile.h"
#include "shell/system.h"
#include "ui/dialogs/gui_manager.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/hud/punch.h"

namespace sb {
namespace {

constexpr float kCountTime = 1;
constexpr float kNoticeTime = 3;
constexpr float kCoinStartScale = 0.2f;
constexpr Vec3 kPulseScale{1.25f, 1.25f, 1};
constexpr float kPulseTime = 0.5f;
constexpr int kPulses = 6;

constexpr int kPaymentUnavailableText = 1007;
constexpr int kNoticeCaption = 2009;

}  // namespace

std::string FormatGold(int gold) {
    // The widening comes before the absolute value because the lowest int has no positive
    // counterpart in 32 bits.
    std::string text = std::to_string(std::abs(std::int64_t{gold}));
    if (text.size() < 2) text.insert(0, 1, '0');
    // Commas go in from the right: "1234567" becomes "1234,567" and then "1,234,567". The sign is
    // added afterwards so that it does not count as a digit; -5 gives "-05".
    for (std::size_t end = text.size(); end > 3; end -= 3) text.insert(end - 3, 1, ',');
    if (gold < 0) text.insert(0, 1, '-');
    return text;
}

void KyGoldHudPanel::Awake() {
    ManualSingletonMono::Awake();
    outOfCoin->SetActive(false);
    coinOver->Object().SetActive(false);
    UpdateGold();
}

void KyGoldHudPanel::UpdateGold() {
    const int gold = controller ? controller->Gold() : KyPlayerProfile::Instance().Gold();
    // The target starts at -1, so the first call gets through even when the gold is 0.
    if (gold == uiTargetGold_) return;
    if (gold > minCoin_) outOfCoin->SetActive(false);
    CountTo(gold);
}

void KyGoldHudPanel::UpdateUI(int gold, std::string_view name) {
    if (playerName) playerName->SetText(name);
    if (gold != uiTargetGold_) CountTo(gold);
}

void KyGoldHudPanel::UpdateGoldForMultiplayer(int deltaGold) {
    controller->SetGold(SaturatingAdd(controller->Gold(), deltaGold));
}

void KyGoldHudPanel::CountTo(int gold) {
    // The running count is stopped first, or two tweens would write the label in turn.
    if (countTween_) countTween_->Kill();
    countTween_ = Tween::Value(*this, uiCurGold_, gold, kCountTime,
                               [this](double value) { SetGold(static_cast<int>(std::lround(value))); });
    // Both values move to the goal at once, not when the count ends. A count that replaces a
    // running one therefore starts at the earlier goal: after 100 to 200, a change to 300 counts
    // on from 200.
    uiTargetGold_ = uiCurGold_ = gold;
}

void KyGoldHudPanel::SetGold(int gold) {
    goldLabel->SetText(FormatGold(gold));
}

void KyGoldHudPanel::StartOutOfCoinNotify() {
    if (uiTargetGold_ >= minCoin_) return;
    PulseAddGold();
    outOfCoin->SetActive(true);
    // Without this, the timer of an earlier notice would hide the new one before its three seconds
    // are up.
    waitForOutOfCoin_.Stop();
    waitForOutOfCoin_ = After(kNoticeTime, [this] { outOfCoin->SetActive(false); });

    if (KySystem::GetCurrentPlayerMode() != KyPlayerMode::Single) return;
    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    // The flag is kept in the profile, so the shop opens by itself only on the first shortage;
    // later ones go straight to the gift box check.
    if (!profile.FirstCashShop()) {
        ShowShop();
        profile.SetFirstCashShop(true);
    }
    KyGiftboxPanel* giftbox = KyGiftboxPanel::Instance();
    if (giftbox && KyAdsVideo::Instance().IsRewardedVideoReady()) giftbox->ShowGiftbox();
}

void KyGoldHudPanel::PulseAddGold() {
    // The exchange sets the flag and tells whether a pulse was already running, in which case the
    // call is ignored. A missing button is tested first, so it leaves the flag alone.
    if (!btnAddGold || std::exchange(isFlicking_, true)) return;
    Tween::ScaleTo(*this, *btnAddGold, kPulseScale, kPulseTime).Loops(kPulses).OnComplete([this] {
        isFlicking_ = false;
        btnAddGold->SetLocalScale(Vec3(1));
    });
}

void KyGoldHudPanel::ShowShop() {
    GuiManager::ShowPanel(GuiManager::Instance().guiShopHandler);
}

void KyGoldHudPanel::EnablePaymentResult(bool result) {
    if (result) return ShowShop();
    // The empty callback makes this a plain notice: a click on its button just drops the request.
    GUIMessageDialog::Show({}, Text(kPaymentUnavailableText), Text(kNoticeCaption));
}

Vec3 KyGoldHudPanel::GetTargetPos(std::string_view /*type*/) const {
    return coinAnchor ? coinAnchor->Position() : Vec3(0);
}

void KyGoldHudPanel::OnReachTarget(std::string_view /*type*/) {
    coinOver->Object().SetActive(true);
    Punch(*this, coinOverTween_, coinOver->Object(), kCoinStartScale, {coinWidth, coinHeight}).OnComplete([this] {
        coinOver->Object().SetActive(false);
    });
}

void KyGoldHudPanel::OnClick(GameObject& clicked) {
    const std::string& name = clicked.Name();
    if (name == "Bg" || name == "AddGoldBtn") {
        ShowShop();
    } else if (name == "DailyGiftBtn") {
        GuiManager::ShowPanel(GuiManager::Instance().guiDailyGift);
    } else if (name == "ShareCoinBtn") {
        controller->OnShareCoinButton();
    }
}

Routine KyMultiOutOfCoinFlick::Flicker() {
    static constexpr float kStepTime = 0.1f;
    static constexpr std::array kAlphas{0.7f, 0.5f, 0.2f, 0.5f, 0.7f, 1.0f};
    // Six steps of 0.1 seconds make a cycle of 0.6 seconds, which ends at full alpha before it
    // starts to fade again.
    for (std::size_t step = 0;; step = (step + 1) % kAlphas.size()) {
        co_await Seconds(kStepTime);
        SetAlpha(kAlphas[step]);
    }
}

void KyMultiOutOfCoinFlick::SetAlpha(float alpha) {
    label->color.a = alpha;
}

void KyOutOfCoinFlick::SetAlpha(float alpha) {
    // The base call handles the text, so that text and plate change in the same step.
    KyMultiOutOfCoinFlick::SetAlpha(alpha);
    sprite->color.a = alpha;
}

}  // namespace sb
