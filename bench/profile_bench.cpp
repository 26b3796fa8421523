#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "profile/player_profile.h"
#include "support/test_devices.h"

namespace sb {
namespace {

// The profile of a player who has been at it for a while, so that the group that holds the gold is full.
KyPlayerProfile& LoadSeasonedProfile() {
    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    profile.Load(std::make_unique<KyProfileDataStream_Internal>());
    for (const char* name : {"gold",
                             "turnOffAds",
                             "dateTurnOffAds",
                             "diamond",
                             "level",
                             "xp",
                             "lastTimeShowRating",
                             "targetApp",
                             "dataRestored",
                             "lastTimeHourly",
                             "isNextDaily",
                             "lastTimeDaily",
                             "currentDayBonus",
                             "countingShowRating",
                             "bonusSpecialGun",
                             "countingLuckyGold",
                             "nextTimeLuckyGold",
                             "timeZone",
                             "flagTimeZone",
                             "geo",
                             "cardRestore",
                             "luckyGoldVersion"}) {
        profile.SetByName(name, "1");
    }
    return profile;
}

// Every shot does this twice, and each time the whole group is encrypted anew.
void WriteGold(benchmark::State& state) {
    test::TestDevices devices;
    Engine engine(devices.AsDevices());
    KyPlayerProfile& profile = LoadSeasonedProfile();
    for ([[maybe_unused]] auto round : state) profile.AddGold(1);
}
BENCHMARK(WriteGold);

void ReadGold(benchmark::State& state) {
    test::TestDevices devices;
    Engine engine(devices.AsDevices());
    KyPlayerProfile& profile = LoadSeasonedProfile();
    for ([[maybe_unused]] auto round : state) benchmark::DoNotOptimize(profile.Gold());
}
BENCHMARK(ReadGold);

}  // namespace
}  // namespace sb
