/*
 * Holds the state that the whole application shares: the language flag, the visible bounds, the
 * settings and the player's country. Lasting values live in the profile or the preferences, and a
 * group of profile changes ends with one ForceSave. Start-up calls in here in a fixed order once
 * the profile is loaded; GetServerSetting must come before LuckyGold, because it may reset the
 * count that LuckyGold tests. The country lookup and the moving of player data finish later, in
 * callbacks.
 */
#include "shell/system.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "data/config_manager.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "framework/constants.h"
#include "framework/utils.h"
#include "meta/http/http_client.h"
#include "profile/player_profile.h"
#include "shell/bindings.h"
#include "shell/scenes.h"
#include "ui/dialogs/gui_manager.h"
#include "ui/dialogs/message_dialog.h"

namespace sb {
namespace {

using Language = KyLocalization::Language;
using namespace KyGameConstant;

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
constexpr int kLuckyGoldVersion = 19;
constexpr float kDoubleGold = 2;
constexpr int kVietnamUtcHours = 7;

// The values of the profile's Geo.
constexpr int kGeoUndecided = 0;
constexpr int kGeoVietnam = 1;
constexpr int kGeoElsewhere = 2;
// A device in Vietnam is this many seconds ahead of UTC.
constexpr int kLeastVietnamOffset = 24'000;
// The bounds lie 1,200 seconds either side of 25,200, which is UTC+7, so offsets from 6 h 40 min
// to 7 h 20 min pass.
constexpr int kMostVietnamOffset = 26'400;

constexpr int kOfflineCaption = 10006;
constexpr int kLuckyGoldOfflineText = 10008;
constexpr int kNoticeCaption = 2009;

// That hour today if it is still to come, else tomorrow.
DateTime NextAtHour(int hour) {
    const DateTime now = Time::Now();
    // For hour 12, a call at 11:59 gives 12:00 today, but one at 12:00 or 12:30 gives tomorrow,
    // since the hours are compared whole.
    return now.Date().AddDays(now.Hour() < hour ? 0 : 1).AddHours(hour);
}

void NotifyDaily(int id, const char* text, DateTime first) {
    // Scheduling is repeated at later starts, so the earlier notification of this id is withdrawn
    // first and does not pile up.
    NotificationBinding::Cancel(id);
    NotificationBinding::ScheduleNotify(id, text, first, kMillisecondsPerDay, true);
    NotificationBinding::Commit();
}

// False, with nothing changed, for a reply that lacks a value, would take gold away or names a level that there is
// not.
bool Restore(const ServerReply& reply) {
    const std::optional<int> gold = reply.Int("restoreGold");
    const std::optional<int> level = reply.Int("restoreLevel");
    if (!gold || !level || *gold < 0) return false;
    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    // The level can rise but not fall. A level 5 profile that is sent level 3 keeps its level and
    // XP and still receives the gold.
    if (profile.Level() < *level) {
        // Looked up before the first change, so that a refusal leaves the profile untouched.
        const ConfigLevelRecord* record = ConfigManager::configLevel->GetLevel(*level);
        if (!record) return false;
        profile.SetLevel(*level);
        profile.SetXp(record->accountXP);
    }
    profile.AddGold(*gold);
    profile.SetDataRestored(true);
    profile.ForceSave();
    return true;
}

}  // namespace

// The cast keeps the low 16 bits of the clock, which allows at most 65,536 different seeds.
KySystem::KySystem() : randomGenerator(static_cast<std::uint16_t>(Time::Now().ticks)) {}

void KySystem::Awake() {
    const std::optional<Language> picked = PickedLanguage();
    // A stored pick outweighs the device: with English picked, the flag stays false on a
    // Vietnamese device.
    isVNese = picked ? picked == Language::Vietnamese : Engine::Get().devices.system.Language() == "vi";
    // Passed as a callback and not as a value, so that later changes of the flag are seen.
    KyLocalization::FollowVietnameseFlag(*this, [this] { return isVNese; });
}

void KySystem::OnApplicationPause(bool paused) {
    if (paused) CheckPromotion();
}

KyPlayerMode KySystem::GetCurrentPlayerMode() {
    const std::string& scene = World::Get().SceneName();
    if (scene == KyScenes::Single) return KyPlayerMode::Single;
    if (scene == KyScenes::Multi) return KyPlayerMode::Multi;
    return scene == KyScenes::Online ? KyPlayerMode::Online : KyPlayerMode::None;
}

void KySystem::CalculateBound() {
    const Camera* camera = Camera::Main();
    // Without a main camera the earlier bounds stay in force.
    if (!camera) return;
    // The camera's height serves as the depth of the projection. For a camera looking straight
    // down, the corners then fall on the plane y = 0, where x runs across the screen and z up it.
    const float height = camera->Object().Position().y;
    const Vec3 bottomLeft = camera->ViewportToWorldPoint({0, 0}, height);
    const Vec3 topRight = camera->ViewportToWorldPoint({1, 1}, height);
    boundLeft = bottomLeft.x;
    boundBottom = bottomLeft.z;
    boundRight = topRight.x;
    boundTop = topRight.z;
}

void KySystem::GetServerSetting() {
    // These values are set on the spot, with no request sent. As long as the rate is 1,
    // CheckPromotion schedules nothing.
    isActiveRating = 1;
    enableCardRestore = 0;
    rateCashShopPromote = 1;
    rateTurnOffDay = 0;
    scaleAI = 50;
    isActiveVnShop = 0;
    promoteTo = 1'512'579'599'000;

    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    // Raising the version resets the count once per profile: one stored with 18 starts again from
    // 0 and is saved as 19, and later starts return here.
    if (profile.LuckyGoldVersion() >= kLuckyGoldVersion) return;
    profile.SetLuckyGoldVersion(kLuckyGoldVersion);
    profile.SetCountingLuckyGold(0);
    profile.ForceSave();
}

std::optional<Language> KySystem::PickedLanguage() {
    const Preferences& preferences = Engine::Get().devices.preferences;
    // An empty result means that the player has not picked yet, which leaves the device or the
    // country to decide.
    if (!preferences.HasKey(KyUtils::NAME_LANGUAGESAVE)) return std::nullopt;
    const auto stored = static_cast<Language>(preferences.GetInt(KyUtils::NAME_LANGUAGESAVE));
    // A stored number that matches neither of these two, even one outside the enum, counts as
    // English.
    return stored == Language::Vietnamese || stored == Language::Chinese ? stored : Language::English;
}

void KySystem::PickLanguage(Language language) {
    Preferences& preferences = Engine::Get().devices.preferences;
    preferences.SetInt(KyUtils::NAME_LANGUAGESAVE, static_cast<int>(language));
    preferences.Save();
    // The choice is saved and the flag set before the signal, so listeners that ask for the
    // language get the new one.
    isVNese = language == Language::Vietnamese;
    languageChanged();
}

Language KySystem::LanguageInUse() const {
    return PickedLanguage().value_or(isVNese ? Language::Vietnamese : Language::English);
}

void KySystem::GetLocation() {
    const int geo = KyPlayerProfile::Instance().Geo();
    // The flag itself is not saved, so a country settled in an earlier run has to turn the
    // language again.
    if (geo == kGeoVietnam) TurnVietnameseForCountry();
    const std::string& url = Engine::Get().devices.settings.countryLookupUrl;
    // Either verdict ends the lookups. While no answer has settled the country, the next start
    // asks again.
    if (geo != kGeoUndecided || url.empty()) return;
    // The reply can arrive after this object has gone, so the callback holds a reference that it
    // can test.
    KyHttpClient::GetRequest(url, [self = Ref<KySystem>(this)](int code, const std::string* text) {
        if (!self || code != KyResultCode::OK || !text) return;
        // A page that names no country, such as a hotspot's sign-in, settles nothing.
        const auto answer = nlohmann::json::parse(*text, nullptr, false);
        // Text that is not JSON parses to a discarded value instead of throwing, and that fails
        // this test as well.
        if (!answer.is_object()) return;
        if (const auto country = ServerReply(answer).Text("country")) self->OnCountryFound(*country);
    });
}

bool KySystem::IsInVietnam() {
    return KyPlayerProfile::Instance().Geo() == kGeoVietnam;
}

void KySystem::OnCountryFound(const std::string& country) {
    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    // The country and the clock must agree. With a matching country, an offset of 25,200 counts as
    // Vietnam, while 0 is stored as elsewhere.
    const bool isInVietnam = country == KyUtils::VNLocation && profile.TimeZone() >= kLeastVietnamOffset &&
                             profile.TimeZone() <= kMostVietnamOffset;
    profile.SetGeo(isInVietnam ? kGeoVietnam : kGeoElsewhere);
    profile.ForceSave();
    if (isInVietnam) TurnVietnameseForCountry();
}

void KySystem::TurnVietnameseForCountry() {
    // The country is the weakest hint: it does not override a language that the player picked.
    if (isVNese || PickedLanguage()) return;
    isVNese = true;
    if (KyLocalization* localization = KyLocalization::Instance()) localization->SetLocale(localization->CurrLang());
    languageChanged();
}

void KySystem::CheckAndShowUIDaily() {
    // Showing the panel does not move LastTimeDaily, so the gift is offered again at the next
    // start unless the time has been updated elsewhere.
    if (Time::Now().HoursSince({KyPlayerProfile::Instance().LastTimeDaily()}) >= 24) {
        GuiManager::ShowPanel(GuiManager::Instance().guiDailyGift);
    }
}

// The order of the tests matters: a profile with no schedule gets one first, then a used-up count
// ends the offers, and the due time is looked at after that. The panel opens when the time has
// come and the network can be reached.
void KySystem::LuckyGold() {
    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    const DateTime due{profile.NextTimeLuckyGold()};
    if (due.ticks == KyDefines::DEFAULT_1_1_2015) {
        // The first offer falls on tomorrow's hour, even if today's is still to come.
        const DateTime first = Time::Now().Date().AddDays(1).AddHours(DAILY_SCHEDULE_HOUR19);
        profile.SetNextTimeLuckyGold(first.ticks);
        RegisterNotifyLuckyGold(first);
        profile.ForceSave();
    } else if (profile.CountingLuckyGold() >= MAX_LUCKY_GOLD) {
        // The notification repeats daily, so it has to be withdrawn once there is no gold left to
        // announce.
        NotificationBinding::Cancel(DAILY_NOTIFY19);
        NotificationBinding::Commit();
    } else if (Time::Now() < due) {
        RegisterNotifyLuckyGold(due);
        profile.ForceSave();
    } else if (KyHttpClient::IsInternetReachable()) {
        GuiManager::ShowPanel(GuiManager::Instance().guiLuckyGold);
    } else {
        const auto retry = [this](DialogResult result) {
            // Runs all the tests afresh, so a player who is still offline gets the question again
            // until they decline.
            if (result == DialogResult::Ok) LuckyGold();
            return true;
        };
        GUIMessageDialog::Show({*this, retry}, Text(kLuckyGoldOfflineText), Text(kOfflineCaption),
                               MessageBoxButtons::OKCancel);
    }
}

void KySystem::WarnOfUnsavedProgress() {
    if (hasWarnedOfUnsavedProgress_) return;
    const std::optional<std::string> folder = Engine::Get().devices.preferences.UnwritableFolder();
    if (!folder) return;
    // Set once there is something to report, so calls that find the folder writable do not use up
    // the one warning.
    hasWarnedOfUnsavedProgress_ = true;
    GUIMessageDialog::Show(nullptr, Text(kUnsavedProgressText, *folder), Text(kNoticeCaption));
}

void KySystem::ScheduleDailyGiftNotifications() const {
    const char* text = nullptr;
    if (Time::Now().ticks < KyPlayerProfile::Instance().LastTimeDaily()) {
        text = isVNese ? "🎮 Chơi game 🐟 thường xuyên nhận 💰 xu miễn phí 💰"
                       : "🎮 Play game 🐟 often to get more 💰 free gold 💰";
    } else {
        text = isVNese ? "💰 Tặng xu hàng ngày 💰 Nhấn vào để nhận 👈" : "💰 Daily Gold Bonus 💰 Tap here to get 👈";
    }
    // The text is fixed at this point, and the daily repeats keep it until the next start
    // schedules anew.
    NotifyDaily(DAILY_NOTIFY12, text, NextAtHour(DAILY_SCHEDULE_HOUR12));
}

void KySystem::RegisterNotifyLuckyGold(DateTime time) const {
    NotifyDaily(DAILY_NOTIFY19, isVNese ? "🎁 Xu may mắn 🎁 Nhấn vào để nhận 👈" : "🎁 Lucky gold 🎁 Tap here to get 👈",
                time);
}

void KySystem::CheckPromotion() const {
    if (rateCashShopPromote != kDoubleGold || promoteTo <= 0) return;
    if (!IsInVietnam() || isActiveVnShop != 1) return;
    // Adding the seven hours can move the end to another day: 20:00 becomes 03:00 on the day
    // after, and the notice names that day.
    NotifyPromote(kDoubleGold, KyUtils::UTCNow(promoteTo).AddHours(kVietnamUtcHours));
}

void KySystem::NotifyPromote(float rate, DateTime promoteEnd) {
    NotificationBinding::Cancel(DAILY_NOTIFY16);
    const DateTime time = NextAtHour(DAILY_SCHEDULE_HOUR16);
    // If the next slot falls after the end, nothing is scheduled, but the cancellation above is
    // still committed and an outdated notice goes away.
    if (rate == kDoubleGold && time <= promoteEnd) {
        const DateTime::Parts end = promoteEnd.ToParts();
        const std::string text =
            fmt::format("Khuyến mãi x2 xu trong cửa hàng đến hết ngày {:02}/{:02}/{:04}", end.day, end.month, end.year);
        // No repeat interval is passed here, unlike in NotifyDaily, because a repeat could run on
        // past the end of the promotion.
        NotificationBinding::ScheduleNotify(DAILY_NOTIFY16, text, time, true);
    }
    NotificationBinding::Commit();
}

void KySystem::StorePlayerData(std::string targetApp, std::function<void(const std::string&)> successCallback,
                               std::function<void()> failCallback) {
    // Captures copies, since the reply comes after this method has returned and its parameters are
    // gone.
    const auto onReply = [=](int code, const ServerReply* /*reply*/) {
        if (code != KyResultCode::OK) {
            if (failCallback) failCallback();
            return;
        }
        // The local gold and level are cleared after the server has confirmed, so a failed request
        // costs the player nothing.
        KyPlayerProfile& profile = KyPlayerProfile::Instance();
        profile.SetTargetApp(targetApp);
        profile.SetGold(0);
        profile.SetLevel(1);
        profile.ForceSave();
        // Called after the save, so that the callback may leave the application.
        if (successCallback) successCallback(targetApp);
    };
    KyHttpClient::StoreProfile(KyPlayerProfile::Instance().Gold(), KyPlayerProfile::Instance().Level(), onReply);
}

void KySystem::RestorePlayerData(std::function<void()> successCallback, std::function<void()> failCallback) {
    KyHttpClient::RestoreProfile([=](int code, const ServerReply* reply) {
        // Restore runs for a successful reply with content. Its refusal of the values counts as a
        // failure like a lost connection.
        const bool restored = code == KyResultCode::OK && reply && Restore(*reply);
        // One of the two callbacks is chosen, and an empty one is skipped.
        if (const auto& callback = restored ? successCallback : failCallback) callback();
    });
}

}  // namespace sb
