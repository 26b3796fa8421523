#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace sb {

// The sum, held within the range of an int. Every credit of gold or experience goes through this. The amount may be
// a 64-bit product such as price times bet.
constexpr int SaturatingAdd(int total, std::int64_t amount) {
    constexpr std::int64_t kLowest = std::numeric_limits<int>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<int>::max();
    return static_cast<int>(total + std::clamp(amount, kLowest - total, kHighest - total));
}

// A countdown, with at least two digits each: "00:59", "100:00".
std::string FormatMinutesSeconds(int seconds);

}  // namespace sb

// The player's name, the store page, and the numbers of online play.
namespace sb::KyUtils {

// The country code of a player in Vietnam.
inline constexpr char VNLocation[] = "VN";

// Seconds that the room picker waits before it seats the computer opponent.
inline constexpr float WAIT_PLAY_AUTO = 1.5f;
inline constexpr float WAIT_TIMEOUT_DIAMOND = 30;
// Seconds before joining a room times out.
inline constexpr float WAIT_TIME_OUT = 10;
inline constexpr float MAX_COUNT_RECONNECT = 1;
// Seconds into the wait for ready players that decide how a match treats a network error.
inline constexpr float TIME_IGNORE_DISCONNECT = 60;
// A room's route id is appended to this.
inline constexpr char KY_PATH_ROUTE_ONLINE[] = "OnlineRoutes/ConfigRouteDesign";
// What each room costs to enter.
inline constexpr std::array BET_VALUE_NORMAL{0, 500, 1000, 2000, 5000, 10000, 20000};
inline constexpr std::array BET_VALUE_DIAMOND{0, 100, 200, 500};
inline constexpr char NAME_DIAMOND_ICON[] = "kimcuong_icon_highlight";

// The preference that holds the chosen language. Saved games rely on the spelling.
inline constexpr char NAME_LANGUAGESAVE[] = "LANGAUGE_SAVE_NAME";
inline constexpr DateTime EpochTime{DateTime::kUnixEpochTicks};

// The stored name; a player without one is given "Fisher " and a number.
std::string GetPlayerName();
// Stores the name without the characters { " , : $.
void SetPlayerName(std::string_view name);
// The stored name, which may be empty.
std::string GetRawPlayerName();

// Opens the app's page in the store, or on the web where there is no store.
void OpenAppStore(std::string_view appIdentifier);
void QuitGame();

constexpr DateTime UTCNow(std::int64_t milisecondsFromEpoch) {
    return {EpochTime.ticks + milisecondsFromEpoch * DateTime::kTicksPerMillisecond};
}

}  // namespace sb::KyUtils
