#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/scene/signal.h"
#include "framework/singleton.h"
#include "profile/profile_data_stream.h"
#include "profile/profile_keys.h"

namespace sb {

// Everything the game remembers about the player. A write reaches the stream at once, and the disk at the next
// periodic or forced save. A key that is absent, or stored in the wrong form, reads as its default. Times are
// DateTime ticks of the local clock.
class KyPlayerProfile : public SingletonMono<KyPlayerProfile> {
public:
    // Power-up meters by bet multiplier in decimal.
    using Meters = std::map<std::string, std::int64_t>;
    // A value as it is stored: gold, level and the other guarded numbers are masked here.
    using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string, Meters>;

    KyPlayerProfile();
    ~KyPlayerProfile() override;

    // Reads every group and starts the periodic save. Until then reads give defaults and writes are refused.
    void Load(std::unique_ptr<KyProfileDataStream> dataStream);
    bool IsLoaded() const { return dataStream_ != nullptr; }
    // Writes to disk now, if anything has changed.
    void ForceSave();
    // Raised as each periodic save begins, which may come at any moment of play, so that what the player is owed and
    // is held elsewhere joins it. A forced save is made where that has been seen to.
    Signal<> saving;

    // By stored key; see KyProfileProperty.
    Value GetProperty(std::string_view prop, Value defaultValue = {}) const;
    void SetProperty(std::string_view prop, const Value& value);

    // The typed properties by name ("gold", "isNextDaily"), as text; booleans are 0 and 1. Nothing, or false, for an
    // unknown name or a value that does not suit it.
    std::optional<std::string> GetByName(std::string_view name) const;
    bool SetByName(std::string_view name, std::string_view value);
    static bool HasProperty(std::string_view name);

    // Wealth and progress. Gold and diamonds never go below 0, and the two Adds stop at the largest int.
    int Gold() const { return GetInt(KyProfileProperty::GOLD); }
    void SetGold(int value) { SetWhole(KyProfileProperty::GOLD, value); }
    void AddGold(std::int64_t amount);
    int Diamond() const { return GetInt(KyProfileProperty::DIAMOND); }
    void SetDiamond(int value) { SetWhole(KyProfileProperty::DIAMOND, value); }
    int Level() const { return GetInt(KyProfileProperty::LEVEL); }
    void SetLevel(int value) { SetWhole(KyProfileProperty::LEVEL, value); }
    int Xp() const { return GetInt(KyProfileProperty::XP); }
    void SetXp(int value) { SetWhole(KyProfileProperty::XP, value); }
    void AddXp(std::int64_t amount);

    // Special weapons.
    int Lightning() const { return GetInt(KyProfileProperty::LIGHTNING); }
    void SetLightning(int value) { SetWhole(KyProfileProperty::LIGHTNING, value); }
    int Nuke() const { return GetInt(KyProfileProperty::NUKE); }
    void SetNuke(int value) { SetWhole(KyProfileProperty::NUKE, value); }
    int BonusSpecialGun() const { return GetInt(KyProfileProperty::BONUS_SPECIAL_GUN); }
    void SetBonusSpecialGun(int value) { SetWhole(KyProfileProperty::BONUS_SPECIAL_GUN, value); }
    // A copy; store it back with SetProperty(KyProfileProperty::POWER_UP, meters).
    std::optional<Meters> Powerups() const;

    // Free gold.
    std::int64_t LastTimeHourly() const { return GetWhole(KyProfileProperty::LASTTIME_HOURLY); }
    void SetLastTimeHourly(std::int64_t value) { SetWhole(KyProfileProperty::LASTTIME_HOURLY, value); }
    bool IsNextDaily() const { return GetWhole(KyProfileProperty::NEXT_DAILY) != 0; }
    void SetIsNextDaily(bool value) { SetWhole(KyProfileProperty::NEXT_DAILY, value); }
    std::int64_t LastTimeDaily() const { return GetWhole(KyProfileProperty::LAST_TIME_DAILY); }
    void SetLastTimeDaily(std::int64_t value) { SetWhole(KyProfileProperty::LAST_TIME_DAILY, value); }
    int CurrentDayBonus() const { return GetInt(KyProfileProperty::CURRENT_DAY_BONUS); }
    void SetCurrentDayBonus(int value) { SetWhole(KyProfileProperty::CURRENT_DAY_BONUS, value); }
    int CountingLuckyGold() const { return GetInt(KyProfileProperty::COUNTING_LUCKYGOLD); }
    void SetCountingLuckyGold(int value) { SetWhole(KyProfileProperty::COUNTING_LUCKYGOLD, value); }
    std::int64_t NextTimeLuckyGold() const { return GetWhole(KyProfileProperty::NEXTTIME_LUCKYGOLD); }
    void SetNextTimeLuckyGold(std::int64_t value) { SetWhole(KyProfileProperty::NEXTTIME_LUCKYGOLD, value); }
    int LuckyGoldVersion() const { return GetInt(KyProfileProperty::LUCKYGOLD_SERVION); }
    void SetLuckyGoldVersion(int value) { SetWhole(KyProfileProperty::LUCKYGOLD_SERVION, value); }
    std::int64_t LastTimeShowRating() const { return GetWhole(KyProfileProperty::LAST_TIME_SHOW_RATING); }
    void SetLastTimeShowRating(std::int64_t value) { SetWhole(KyProfileProperty::LAST_TIME_SHOW_RATING, value); }
    int CountingShowRating() const { return GetInt(KyProfileProperty::COUNTING_SHOW_RATING); }
    void SetCountingShowRating(int value) { SetWhole(KyProfileProperty::COUNTING_SHOW_RATING, value); }

    // Quests. The active one is kept as JSON text.
    std::int64_t LastQuestFinishedTime() const { return GetWhole(KyProfileProperty::LAST_QUEST_FINISHED_TIME); }
    void SetLastQuestFinishedTime(std::int64_t value) { SetWhole(KyProfileProperty::LAST_QUEST_FINISHED_TIME, value); }
    int QuestDailyCounter() const { return GetInt(KyProfileProperty::QUEST_DAILY_COUNTER); }
    void SetQuestDailyCounter(int value) { SetWhole(KyProfileProperty::QUEST_DAILY_COUNTER, value); }
    std::string ActiveQuest() const { return GetText(KyProfileProperty::ACTIVE_QUEST); }
    void SetActiveQuest(std::string value) { SetProperty(KyProfileProperty::ACTIVE_QUEST, std::move(value)); }

    // The store. TurnOffAds is in days.
    float TurnOffAds() const { return GetFloat(KyProfileProperty::TURNOFF_ADS); }
    void SetTurnOffAds(float value) { SetProperty(KyProfileProperty::TURNOFF_ADS, double{value}); }
    std::int64_t DateTurnOffAds() const { return GetWhole(KyProfileProperty::DATETURNOFF_ADS); }
    void SetDateTurnOffAds(std::int64_t value) { SetWhole(KyProfileProperty::DATETURNOFF_ADS, value); }
    bool CardRestore() const { return GetWhole(KyProfileProperty::CARDRESTORE) != 0; }
    void SetCardRestore(bool value) { SetWhole(KyProfileProperty::CARDRESTORE, value); }
    // Payments confirmed and not yet paid, as JSON text; beside the gold, so that one save pays one and drops it.
    std::string OwedPayments() const { return GetText(KyProfileProperty::OWED_PAYMENTS); }
    void SetOwedPayments(std::string value) { SetProperty(KyProfileProperty::OWED_PAYMENTS, std::move(value)); }
    bool FirstCashShop() const { return GetWhole(KyProfileProperty::FIRSTCASHSHOP) != 0; }
    void SetFirstCashShop(bool value) { SetWhole(KyProfileProperty::FIRSTCASHSHOP, value); }

    // Where the player is. TimeZone is local time minus UTC in seconds; Geo is 0 undecided, 1 Vietnam, 2 elsewhere.
    std::int64_t TimeZone() const { return GetWhole(KyProfileProperty::TIMEZONE); }
    void SetTimeZone(std::int64_t value) { SetWhole(KyProfileProperty::TIMEZONE, value); }
    int FlagTimeZone() const { return GetInt(KyProfileProperty::FLAGTIMEZONE); }
    void SetFlagTimeZone(int value) { SetWhole(KyProfileProperty::FLAGTIMEZONE, value); }
    int Geo() const { return GetInt(KyProfileProperty::GEO); }
    void SetGeo(int value) { SetWhole(KyProfileProperty::GEO, value); }

    // Settings.
    bool Music() const { return GetWhole(KyProfileProperty::MUSIC) != 0; }
    void SetMusic(bool value) { SetWhole(KyProfileProperty::MUSIC, value); }
    bool Sound() const { return GetWhole(KyProfileProperty::SOUND) != 0; }
    void SetSound(bool value) { SetWhole(KyProfileProperty::SOUND, value); }
    std::string TargetApp() const { return GetText(KyProfileProperty::TARGET_APP); }
    void SetTargetApp(std::string value) { SetProperty(KyProfileProperty::TARGET_APP, std::move(value)); }
    bool DataRestored() const { return GetWhole(KyProfileProperty::DATA_RESTORED) != 0; }
    void SetDataRestored(bool value) { SetWhole(KyProfileProperty::DATA_RESTORED, value); }

    // Statistics.
    bool StatFirstPay() const { return GetWhole(KyProfileProperty::STAT_FIRST_PAY) != 0; }
    void SetStatFirstPay(bool value) { SetWhole(KyProfileProperty::STAT_FIRST_PAY, value); }
    std::int64_t LastTimeShowMultiTut() const { return GetWhole(KyProfileProperty::LAST_TIME_SHOW_MULTI_TUT); }
    void SetLastTimeShowMultiTut(std::int64_t value) { SetWhole(KyProfileProperty::LAST_TIME_SHOW_MULTI_TUT, value); }
    bool InstallSourceSent() const { return GetWhole(KyProfileProperty::INSTALL_SOURCE_SENT) != 0; }
    void SetInstallSourceSent(bool value) { SetWhole(KyProfileProperty::INSTALL_SOURCE_SENT, value); }

private:
    void InitGroupInfo();
    void GetGroup(std::string_view group);
    void SetGroup(std::string_view group);
    Routine OnSaveInterval();

    const nlohmann::json* FindStored(std::string_view prop) const;
    // An integer or a boolean, by the key's own rules of default, form, masking and sign.
    std::int64_t GetWhole(std::string_view prop) const;
    void SetWhole(std::string_view prop, std::int64_t value);
    // Clamped to the range of an int.
    int GetInt(std::string_view prop) const;
    float GetFloat(std::string_view prop) const;
    std::string GetText(std::string_view prop) const;

    std::unique_ptr<nlohmann::json> data_;  // an object for each group
    std::map<std::string_view, std::string_view> propGroup_;
    std::unique_ptr<KyProfileDataStream> dataStream_;
    RoutineHandle periodicSave_;
};

}  // namespace sb
