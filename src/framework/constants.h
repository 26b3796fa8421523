#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/game_object.h"

// What a player is given, and how often.
namespace sb::KyDefines {

inline constexpr int ACTIVE_GOLD_PER_MINUTE = 20;
// The hourly refill tops gold up to this.
inline constexpr int MAXGOLDHOURLY = 200;
inline constexpr int REGENHOURLYINSECOND = 7200;
inline constexpr int TIMEPLAY = 100;
inline constexpr int DEFAULT_GOLD = 50;
inline constexpr int DEFAULT_LEVEL = 1;
inline constexpr int LUCKY_GOLD = 200;
// 2015-01-01 00:00 in DateTime ticks: "never" in the profile's timers.
inline constexpr std::int64_t DEFAULT_1_1_2015 = 635'556'672'000'000'000;

}  // namespace sb::KyDefines

// The fixed numbers of play.
namespace sb::KyGameConstant {

inline constexpr std::array BET_MULTIPLIERS{1, 2, 3, 5, 10, 20, 30, 50};
// The gold packs that seats pass to each other.
inline constexpr std::array GOLD_SHARE{100, 200, 500, 1000, 2000, 5000};
inline constexpr float BULLET_IMPACT_CHECKING_TIME_CYCLE = 0;

// Payout rates of the kill roll, in percent.
inline constexpr int ONLINE_PAYOUT_RATE = 150;
inline constexpr int MULTI_PAYOUT_RATE = 80;

// Ids of the special guns.
inline constexpr int LIGHTNING_GUN = 101;
inline constexpr int NUKE_GUN = 102;
inline constexpr int POWERUP_GUN = 103;

inline constexpr float SHOP_REQUEST_TIMEOUT = 60;
inline constexpr int RATING_GOLD_BONUS = 1000;
// The most lucky-gold gifts a player gets.
inline constexpr int MAX_LUCKY_GOLD = 5;

// Hours of the day at which notifications are due.
inline constexpr int DAILY_SCHEDULE_HOUR12 = 12;
inline constexpr int DAILY_SCHEDULE_HOUR16 = 16;
inline constexpr int DAILY_SCHEDULE_HOUR19 = 19;
inline constexpr int DAILY_SCHEDULE_HOUR20 = 20;

// Notification ids.
inline constexpr int HOURLY_NOTIFY = 1;
inline constexpr int DAILY_NOTIFY12 = 2;  // daily gift
inline constexpr int DAILY_NOTIFY20 = 3;
inline constexpr int DAILY_NOTIFY19 = 4;  // lucky gold
inline constexpr int DAILY_NOTIFY16 = 5;  // shop promotion

// Scratch-card operators.
inline constexpr char MOBIFONE[] = "mobifone";
inline constexpr char VINAPHONE[] = "vinaphone";
inline constexpr char VIETTEL[] = "viettel";

}  // namespace sb::KyGameConstant

// The layers that cameras and hit tests tell apart.
namespace sb::GlobalLayers {

inline constexpr int UI = 8;
inline constexpr int Players = 9;
inline constexpr int NPCs = 10;
inline constexpr int GunObjects = 11;
inline constexpr int GunUIObjects = 12;

inline constexpr LayerMask UIMask = MaskOf(UI);
inline constexpr LayerMask PlayersMask = MaskOf(Players);
inline constexpr LayerMask NPCsMask = MaskOf(NPCs);
inline constexpr LayerMask GunObjectsMask = MaskOf(GunObjects);
inline constexpr LayerMask GunUIObjectsMask = MaskOf(GunUIObjects);

}  // namespace sb::GlobalLayers
