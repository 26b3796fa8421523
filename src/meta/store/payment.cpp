#include "meta/store/payment.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <vector>

#include "data/localization.h"
#include "engine/core/log.h"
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

using Json = nlohmann::json;

constexpr int kPaymentCaption = 10004;
constexpr int kRewardCaption = 10016;

// One confirmed payment, as the profile keeps it until it is paid.
struct Owed {
    enum class Kind { Purchase, Video };

    std::int64_t id = 0;
    Kind kind = Kind::Purchase;
    Credit credit;
};

// The number of the last payment owed in this run, so that no answer of an earlier one can pay a later.
std::int64_t lastId = 0;

// Enough numbers for every payment a player will ever make, and no risk of running past the last.
constexpr std::int64_t kLastId = std::int64_t{1} << 53;
// Days without ads that a float holds as whole days.
constexpr double kMostDaysOff = 1e7;

int WholeOr0(const Json& entry, const char* name) {
    const auto value = entry.find(name);
    if (value == entry.end() || !value->is_number_integer()) return 0;
    return static_cast<int>(std::clamp<std::int64_t>(value->get<std::int64_t>(), 0, INT_MAX));
}

float DaysOff(const Json& entry) {
    const auto value = entry.find("dayoff");
    if (value == entry.end() || !value->is_number()) return 0;
    return static_cast<float>(std::clamp(value->get<double>(), 0.0, kMostDaysOff));
}

// Entries that cannot be read, or pay nothing, are left out.
std::vector<Owed> ReadOwed() {
    const Json stored = Json::parse(KyPlayerProfile::Instance().OwedPayments(), nullptr, false);
    std::vector<Owed> owed;
    if (!stored.is_array()) return owed;
    for (const Json& entry : stored) {
        const auto id = entry.is_object() ? entry.find("id") : entry.end();
        if (id == entry.end() || !id->is_number_integer()) continue;
        const std::int64_t number = id->get<std::int64_t>();
        if (number < 1 || number > kLastId) continue;
        const auto kind = entry.find("kind");
        const bool isVideo = kind != entry.end() && kind->is_string() && kind->get<std::string>() == "video";
        const Credit credit{WholeOr0(entry, "gold"), WholeOr0(entry, "bonus"), DaysOff(entry)};
        if (credit.gold == 0 && credit.bonus == 0) continue;
        owed.push_back({.id = number, .kind = isVideo ? Owed::Kind::Video : Owed::Kind::Purchase, .credit = credit});
    }
    return owed;
}

void WriteOwed(const std::vector<Owed>& owed) {
    Json stored = Json::array();
    for (const Owed& payment : owed) {
        stored.push_back({{"id", payment.id},
                          {"kind", payment.kind == Owed::Kind::Video ? "video" : "purchase"},
                          {"gold", payment.credit.gold},
                          {"bonus", payment.credit.bonus},
                          {"dayoff", payment.credit.dayoff}});
    }
    KyPlayerProfile::Instance().SetOwedPayments(stored.dump());
}

void Pay(const Owed& payment) {
    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    if (payment.kind == Owed::Kind::Purchase) {
        profile.SetTurnOffAds(profile.TurnOffAds() + payment.credit.dayoff);
        profile.SetDateTurnOffAds(Time::Now().ticks);
    }
    CreditGold(std::int64_t{payment.credit.gold} + payment.credit.bonus);
}

// Pays it and takes it off the list, in one save; nothing when it has been paid already.
void Settle(std::int64_t id) {
    std::vector<Owed> owed = ReadOwed();
    const auto found = std::ranges::find(owed, id, &Owed::id);
    if (found == owed.end()) return;
    const Owed payment = *found;
    owed.erase(found);
    WriteOwed(owed);
    Pay(payment);
    KyPlayerProfile::Instance().ForceSave();
}

void ShowOwed(const Owed& payment, std::function<void()> onAnswer) {
    const bool isVideo = payment.kind == Owed::Kind::Video;
    const auto answer = [id = payment.id, onAnswer = std::move(onAnswer)](DialogResult) {
        Settle(id);
        if (onAnswer) onAnswer();
        return true;
    };
    // The profile owns the answer, as it outlasts every scene.
    GUIMessageDialog::Show({.callback = {KyPlayerProfile::Instance(), answer},
                            .message = isVideo ? Text(kVideoRewardText, payment.credit.gold)
                                               : Text(kPaymentDoneText, payment.credit.gold, payment.credit.bonus),
                            .caption = Text(isVideo ? kRewardCaption : kPaymentCaption),
                            .onDropped = [id = payment.id] { Settle(id); }});
}

void Owe(Owed::Kind kind, const Credit& credit, std::function<void()> onAnswer) {
    std::vector<Owed> owed = ReadOwed();
    for (const Owed& earlier : owed) lastId = std::max(lastId, earlier.id);
    lastId = lastId < kLastId ? lastId + 1 : 1;
    owed.push_back({.id = lastId, .kind = kind, .credit = credit});
    WriteOwed(owed);
    KyPlayerProfile::Instance().ForceSave();
    ShowOwed(owed.back(), std::move(onAnswer));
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

void ConfirmPayment(const Credit& credit, std::function<void()> onAnswer) {
    Owe(Owed::Kind::Purchase, credit, std::move(onAnswer));
}

void ConfirmVideoReward(int gold, std::function<void()> onAnswer) {
    Owe(Owed::Kind::Video, {.gold = std::max(gold, 0)}, std::move(onAnswer));
}

void OfferOwedPayments() {
    const std::vector<Owed> owed = ReadOwed();
    if (owed.empty()) return;
    Log::Info("[Store] {} payment(s) confirmed in the last run were not paid yet: their messages are shown again",
              owed.size());
    for (const Owed& payment : owed) ShowOwed(payment, nullptr);
}

void ShowPaymentMessage(std::string message, MessageCallback callback) {
    GUIMessageDialog::Show(std::move(callback), std::move(message), Text(kPaymentCaption));
}

}  // namespace sb
