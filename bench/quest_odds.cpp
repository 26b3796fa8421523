// Measures how often each quest is finished in time.
//
//     quest_odds TRIES GOLD QUEST...
//
// The driver's fair player tries each quest so many times in a row, in the real seasons and each time with that much
// gold. It takes the gun or bet that is asked for, and otherwise a small gun at bet 1. It does not favour the fish of a
// hunt, so a player who does will do better. Hunts and gun quests are offered to everyone, so they must be within reach
// of the 200 gold that the game tops a player up to.
#include <fmt/core.h>

#include <algorithm>

#include "data/config_manager.h"
#include "framework/parse.h"
#include "meta/quests/quest_system.h"
#include "play/autoplay.h"
#include "play/single_play.h"

namespace sb::bench {
namespace {

constexpr int kSmallGun = 2;
// Long enough for the last try's bullets to land and their gold to be collected.
constexpr double kSettleTime = 3;

void Measure(int questID, int tries, int gold) {
    play::Driver game(play::WithoutAds(static_cast<std::uint64_t>(questID)));
    KyPlayerController& seat = play::SitDown(game, kSmallGun);
    const ConfigQuestRecord* record = ConfigManager::configQuest->GetQuestByID(questID);
    if (!record) return;
    // The shop that opens the first time the gold runs out would end the play.
    KyPlayerProfile::Instance().SetFirstCashShop(true);

    const auto type = static_cast<KyQuestType>(record->type);
    if (type == KyQuestType::UseGunCollectCoin) seat.SetCurrentGun(record->param2);
    if (type == KyQuestType::CollectCoinWithBet) {
        const auto& bets = KyGameConstant::BET_MULTIPLIERS;
        seat.betMultiplierIndex = static_cast<std::size_t>(std::ranges::find(bets, record->param2) - bets.begin());
    }

    KyQuestSystem& quests = KyQuestSystem::Instance();
    play::AutoPlayer player(game);
    int finished = 0;
    double seconds = 0;
    for (int attempt = 0; attempt < tries; ++attempt) {
        player.Lift();
        game.Wait(kSettleTime);
        seat.SetGold(gold);
        quests.activeQuest = KyQuest::FromRecord(*record);
        for (; quests.activeQuest->state == KyQuestState::InProcess; game.Step()) player.Act();
        if (quests.activeQuest->state != KyQuestState::Finish) continue;
        ++finished;
        seconds += quests.activeQuest->elapsedTime;
    }
    fmt::print("| {} | {} of {} | {:.0f} | {:.0f} |\n", questID, finished, tries, seconds / std::max(finished, 1),
               record->time);
}

}  // namespace
}  // namespace sb::bench

int main(int argc, char** argv) {
    const std::optional<int> tries = argc > 3 ? sb::ParseNumber<int>(argv[1]) : std::nullopt;
    const std::optional<int> gold = argc > 3 ? sb::ParseNumber<int>(argv[2]) : std::nullopt;
    if (!tries || !gold) {
        fmt::print(stderr, "usage: quest_odds TRIES GOLD QUEST...\n");
        return 2;
    }
    fmt::print("| quest | finished | mean seconds taken | seconds allowed |\n| --- | --- | --- | --- |\n");
    for (int i = 3; i < argc; ++i) sb::bench::Measure(sb::ParseNumber<int>(argv[i]).value_or(0), *tries, *gold);
}
