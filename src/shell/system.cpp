#include "shell/system.h"

#include <fmt/core.h>

#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "framework/constants.h"
#include "framework/utils.h"
#include "profile/player_profile.h"
#include "shell/bindings.h"
#include "shell/scenes.h"

namespace sb {
namespace {

using Language = KyLocalization::Language;
using namespace KyGameConstant;

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
constexpr int kLuckyGoldVersion = 19;
constexpr float kDoubleGold = 2;
constexpr int kVietnamUtcHours = 7;

// The values of the profile's Geo.
constexpr int kGeoVietnam = 1;

// That hour today if it is still to come, else tomorrow.
DateTime NextAtHour(int hour) {
    const DateTime now = Time::Now();
    return now.Date().AddDays(now.Hour() < hour ? 0 : 1).AddHours(hour);
}

void NotifyDaily(int id, const char* text, DateTime first) {
    NotificationBinding::Cancel(id);
    NotificationBinding::ScheduleNotify(id, text, first, kMillisecondsPerDay, true);
    NotificationBinding::Commit();
}

}  // namespace

KySystem::KySystem() : randomGenerator(static_cast<std::uint16_t>(Time::Now().ticks)) {}

void KySystem::Awake() {
    const std::optional<Language> picked = PickedLanguage();
    isVNese = picked ? picked == Language::Vietnamese : Engine::Get().devices.system.Language() == "vi";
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
    if (!camera) return;
    const float height = camera->Object().Position().y;
    const Vec3 bottomLeft = camera->ViewportToWorldPoint({0, 0}, height);
    const Vec3 topRight = camera->ViewportToWorldPoint({1, 1}, height);
    boundLeft = bottomLeft.x;
    boundBottom = bottomLeft.z;
    boundRight = topRight.x;
    boundTop = topRight.z;
}

void KySystem::GetServerSetting() {
    isActiveRating = 1;
    enableCardRestore = 0;
    rateCashShopPromote = 1;
    rateTurnOffDay = 0;
    scaleAI = 50;
    isActiveVnShop = 0;
    promoteTo = 1'512'579'599'000;

    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    if (profile.LuckyGoldVersion() >= kLuckyGoldVersion) return;
    profile.SetLuckyGoldVersion(kLuckyGoldVersion);
    profile.SetCountingLuckyGold(0);
    profile.ForceSave();
}

std::optional<Language> KySystem::PickedLanguage() {
    const Preferences& preferences = Engine::Get().devices.preferences;
    if (!preferences.HasKey(KyUtils::NAME_LANGUAGESAVE)) return std::nullopt;
    const auto stored = static_cast<Language>(preferences.GetInt(KyUtils::NAME_LANGUAGESAVE));
    return stored == Language::Vietnamese || stored == Language::Chinese ? stored : Language::English;
}

void KySystem::PickLanguage(Language language) {
    Preferences& preferences = Engine::Get().devices.preferences;
    preferences.SetInt(KyUtils::NAME_LANGUAGESAVE, static_cast<int>(language));
    preferences.Save();
    isVNese = language == Language::Vietnamese;
    languageChanged();
}

void KySystem::ScheduleDailyGiftNotifications() const {
    const char* text = nullptr;
    if (Time::Now().ticks < KyPlayerProfile::Instance().LastTimeDaily()) {
        text = isVNese ? "🎮 Chơi game 🐟 thường xuyên nhận 💰 xu miễn phí 💰"
                       : "🎮 Play game 🐟 often to get more 💰 free gold 💰";
    } else {
        text = isVNese ? "💰 Tặng xu hàng ngày 💰 Nhấn vào để nhận 👈" : "💰 Daily Gold Bonus 💰 Tap here to get 👈";
    }
    NotifyDaily(DAILY_NOTIFY12, text, NextAtHour(DAILY_SCHEDULE_HOUR12));
}

void KySystem::RegisterNotifyLuckyGold(DateTime time) const {
    NotifyDaily(DAILY_NOTIFY19, isVNese ? "🎁 Xu may mắn 🎁 Nhấn vào để nhận 👈" : "🎁 Lucky gold 🎁 Tap here to get 👈",
                time);
}

void KySystem::CheckPromotion() const {
    if (rateCashShopPromote != kDoubleGold || promoteTo <= 0) return;
    if (KyPlayerProfile::Instance().Geo() != kGeoVietnam || isActiveVnShop != 1) return;
    NotifyPromote(kDoubleGold, KyUtils::UTCNow(promoteTo).AddHours(kVietnamUtcHours));
}

void KySystem::NotifyPromote(float rate, DateTime promoteEnd) {
    NotificationBinding::Cancel(DAILY_NOTIFY16);
    const DateTime time = NextAtHour(DAILY_SCHEDULE_HOUR16);
    if (rate == kDoubleGold && time <= promoteEnd) {
        const DateTime::Parts end = promoteEnd.ToParts();
        const std::string text =
            fmt::format("Khuyến mãi x2 xu trong cửa hàng đến hết ngày {:02}/{:02}/{:04}", end.day, end.month, end.year);
        NotificationBinding::ScheduleNotify(DAILY_NOTIFY16, text, time, true);
    }
    NotificationBinding::Commit();
}

}  // namespace sb
