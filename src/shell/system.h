#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/localization.h"
#include "engine/core/date_time.h"
#include "engine/core/random.h"
#include "engine/scene/signal.h"
#include "framework/singleton.h"

namespace sb {

enum class KyPlayerMode { None = -1, Single, Multi, Online };

// The application's settings and services: language, the play field's bounds, the switches that stand in for server
// settings, and the planning of gifts and their notifications. Most operations need the profile to be loaded.
class KySystem final : public SingletonMono<KySystem> {
public:
    KySystem();

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { CheckPromotion(); }

    // From the loaded scene's name; a LAN match counts as online.
    static KyPlayerMode GetCurrentPlayerMode();
    std::string GetFullAppID() const { return "android." + appIdentifier; }

    // Measures what the main camera sees of the table's plane.
    void CalculateBound();
    // Whether a point of the table lies within those bounds, or on them.
    bool IsInBounds(Vec3 point) const {
        return Rect{{boundLeft, boundBottom}, {boundRight, boundTop}}.Contains({point.x, point.z});
    }
    // Applies the built-in service settings.
    void GetServerSetting();

    // The player's own choice, which holds over the device's language and the country.
    static std::optional<KyLocalization::Language> PickedLanguage();
    void PickLanguage(KyLocalization::Language language);
    KyLocalization::Language LanguageInUse() const;
    // Finds out, once for each install, whether the player is in Vietnam.
    void GetLocation();
    static bool IsInVietnam();

    // Shows the daily gift when a day has passed since the last.
    static void CheckAndShowUIDaily();
    // Plans the lucky gold, or offers it when it is due.
    void LuckyGold();
    void ScheduleDailyGiftNotifications() const;
    void RegisterNotifyLuckyGold(DateTime time) const;
    // Announces double gold at the next 16:00, if the promotion lasts until then.
    static void NotifyPromote(float rate, DateTime promoteEnd);
    // Tells the player, once a run, when the saved game's folder cannot be written to.
    void WarnOfUnsavedProgress();

    // Moves the player's gold and level to the game server, for another application to take over.
    static void StorePlayerData(std::string targetApp, std::function<void(const std::string&)> successCallback,
                                std::function<void()> failCallback);
    // Takes over what the game server holds.
    static void RestorePlayerData(std::function<void()> successCallback, std::function<void()> failCallback);

    Random randomGenerator;
    std::string appIdentifier;
    std::string AdsAppId;
    // The visible table: left and right in X, bottom and top in Z.
    float boundBottom = 0;
    float boundLeft = 0;
    float boundTop = 0;
    float boundRight = 0;
    bool isVNese = false;
    int isActiveRating = 0;
    int isActiveVnShop = 1;
    int enableCardRestore = 0;
    float rateCashShopPromote = 1;
    float rateTurnOffDay = 0;
    // The computer opponent's strength.
    float scaleAI = 40;
    // The end of the shop's promotion, in milliseconds since 1970-01-01 07:00.
    std::int64_t promoteTo = 0;

    // Raised after a pick, and when the country turns the texts Vietnamese.
    Signal<> languageChanged;

private:
    void OnCountryFound(const std::string& country);
    void TurnVietnameseForCountry();
    void CheckPromotion() const;

    bool hasWarnedOfUnsavedProgress_ = false;
};

}  // namespace sb
