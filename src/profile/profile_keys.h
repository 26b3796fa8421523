/*
 * Fixes the texts under which the profile is stored, at two levels: a group's name is the key of
 * one encrypted text, and a property's name is the key of a value held in such a group. The
 * accessors of KyPlayerProfile pass the property constants on as string views. The constants may
 * be renamed freely, but their texts may not, since values already saved could then not be found.
 */
#pragma once

// The groups of the profile. Each is one encrypted text in the preference store, under this name.
namespace sb::KyProfileGroup {

// With a changed text here, the stream would look under a name that holds nothing and return the
// default for the whole group.
inline constexpr char BASIC[] = "basic";
inline constexpr char SETTINGS[] = "settings";
inline constexpr char QUEST[] = "quest";
inline constexpr char ITEM[] = "item";
inline constexpr char STATISTIC[] = "statistic";

}  // namespace sb::KyProfileGroup

// The keys of the profile, as saved games spell them.
namespace sb::KyProfileProperty {

inline constexpr char GOLD[] = "gold";
inline constexpr char TURNOFF_ADS[] = "turnoffads";
inline constexpr char DATETURNOFF_ADS[] = "dateturnoffads";
inline constexpr char DIAMOND[] = "diamond";
inline constexpr char LEVEL[] = "level";
inline constexpr char XP[] = "xp";
inline constexpr char LAST_TIME_SHOW_RATING[] = "rating";
// Case counts: "targetapp" would be a different key.
inline constexpr char TARGET_APP[] = "targetApp";
inline constexpr char DATA_RESTORED[] = "dataRestored";
inline constexpr char LASTTIME_HOURLY[] = "lasttimehourly";
inline constexpr char NEXT_DAILY[] = "nextdaily";
inline constexpr char LAST_TIME_DAILY[] = "lasttimedaily";
inline constexpr char CURRENT_DAY_BONUS[] = "currentdaybonus";
inline constexpr char COUNTING_SHOW_RATING[] = "countingshowrating";
inline constexpr char BONUS_SPECIAL_GUN[] = "bonusspecialgun";
inline constexpr char COUNTING_LUCKYGOLD[] = "countingluckygold";
inline constexpr char NEXTTIME_LUCKYGOLD[] = "nexttimeluckygold";
inline constexpr char TIMEZONE[] = "timezone";
inline constexpr char FLAGTIMEZONE[] = "flagtimezone";
inline constexpr char GEO[] = "geo";
inline constexpr char CARDRESTORE[] = "cardrestore";
// The text differs from the constant's spelling, and it is the text that saved games hold.
inline constexpr char LUCKYGOLD_SERVION[] = "luckygoldversion";
inline constexpr char OWED_PAYMENTS[] = "owedPayments";

inline constexpr char MUSIC[] = "music";
inline constexpr char SOUND[] = "sound";
inline constexpr char FIRSTCASHSHOP[] = "firstcashshop";

inline constexpr char LAST_QUEST_FINISHED_TIME[] = "lastQuestFinishedTime";
inline constexpr char QUEST_DAILY_COUNTER[] = "questDailyCounter";
inline constexpr char ACTIVE_QUEST[] = "activeQuest";

inline constexpr char POWER_UP[] = "powerUp";
inline constexpr char LIGHTNING[] = "lightning";
inline constexpr char NUKE[] = "nuke";

inline constexpr char STAT_FIRST_PAY[] = "firstPay";
inline constexpr char LAST_TIME_SHOW_MULTI_TUT[] = "multiTut";
inline constexpr char INSTALL_SOURCE_SENT[] = "installSourceSent";

}  // namespace sb::KyProfileProperty
