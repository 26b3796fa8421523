#include "meta/store/payment.h"

#include "data/localization.h"
#include "engine/core/time.h"
#include "framework/utils.h"
#include "gameplay/table/main_controller.h"
#include "gameplay/table/player_multi_controller.h"
#include "profile/player_profile.h"
#include "shell/system.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/hud/gold_hud_panel.h"

namespace sb {
namespace {

constexpr int kPaymentCaption = 10004;
constexpr int kPaidText = 10005;

void Pay(const Credit& credit) {
    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    profile.SetTurnOffAds(profile.TurnOffAds() + credit.dayoff);
    profile.SetDateTurnOffAds(Time::Now().ticks);
    CreditGold(std::int64_t{credit.gold} + credit.bonus);
    profile.ForceSave();
}

}  // namespace

Credit& Credit::operator+=(const Credit& other) {
    gold = SaturatingAdd(gold, other.gold);
    bonus = SaturatingAdd(bonus, other.bonus);
    dayoff += other.dayoff;
    return *this;
}

int AtRate(float amount, float rate) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<double>(amount * rate, Limits::min(), Limits::max()));
}

void CreditGold(std::int64_t amount) {
    KyPlayerProfile::Instance().AddGold(amount);
    // There the profile is the sum of the seats, so a seat must hold the gold too.
    if (KySystem::GetCurrentPlayerMode() == KyPlayerMode::Multi) {
        KyMainController::Instance().mainController->goldHudPanel->UpdateGoldForMultiplayer(SaturatingAdd(0, amount));
    }
    if (KyGoldHudPanel* panel = KyGoldHudPanel::Instance()) panel->UpdateGold();
}

void ConfirmPayment(const Credit& credit, std::function<void()> onOk) {
    const auto answer = [credit, onOk = std::move(onOk)](DialogResult) {
        Pay(credit);
        if (onOk) onOk();
        return true;
    };
    // The profile owns the answer, as it outlasts every scene.
    GUIMessageDialog::Show({.callback = {KyPlayerProfile::Instance(), answer},
                            .message = Text(kPaidText, credit.gold, credit.bonus),
                            .caption = Text(kPaymentCaption),
                            .onDropped = [credit] { Pay(credit); }});
}

void ShowPaymentMessage(std::string message, MessageCallback callback) {
    GUIMessageDialog::Show(std::move(callback), std::move(message), Text(kPaymentCaption));
}

}  // namespace sb
