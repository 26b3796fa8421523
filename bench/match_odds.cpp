// Measures how often the driver's fair player beats the computer opponent.
//
//     match_odds MATCHES GUN...
//
// Each match is a new game with a seed of its own, played at bet 1 in the first room. When last measured,
// `match_odds 100 1 3 10` won 23, 69 and 74 of the hundred and drew none: the computer both wins and loses.
#include <fmt/core.h>

#include "framework/parse.h"
#include "net/match_controller.h"
#include "net/online/online_manager.h"
#include "net/online/socket_client.h"
#include "net/player_online.h"
#include "play/autoplay.h"
#include "play/driver.h"
#include "shell/scenes.h"

namespace sb::bench {
namespace {

struct Scores {
    int mine;
    int theirs;
};

Scores PlayMatch(int gunID, std::uint64_t seed) {
    play::Driver game({.seed = seed});
    game.WaitUntil([&] { return game.engine.world.SceneName() == KyScenes::MainMenu; });
    game.Wait(2);
    KySocketClient& client = KyOnlineManager::Instance().GetKyClient();
    client.kyRoomOnlinePlay.roomType = static_cast<int>(SocketJoinRoomType::roomTypeBet1);
    client.RoomReady();
    game.WaitUntil([] { return MatchController::Current() && !MatchController::Current()->WaitMenu->IsActiveSelf(); });

    const MatchController& match = *MatchController::Current();
    match.kyPlayer01->SetCurrentGun(gunID);
    for (play::AutoPlayer player(game); !match.isGameEnd; game.Step()) player.Act();
    return {match.kyPlayer01->Gold(), match.kyPlayer02->Gold()};
}

void Measure(int gunID, int matches) {
    int won = 0;
    int drawn = 0;
    double mine = 0;
    double theirs = 0;
    for (int seed = 1; seed <= matches; ++seed) {
        const Scores scores = PlayMatch(gunID, seed);
        won += scores.mine > scores.theirs;
        drawn += scores.mine == scores.theirs;
        mine += scores.mine;
        theirs += scores.theirs;
    }
    fmt::print("| {} | {} | {} | {} | {:.0f} | {:.0f} |\n", gunID, won, drawn, matches - won - drawn, mine / matches,
               theirs / matches);
}

}  // namespace
}  // namespace sb::bench

int main(int argc, char** argv) {
    const int matches = argc > 2 ? sb::ParseNumber<int>(argv[1]).value_or(0) : 0;
    if (matches < 1) {
        fmt::print(stderr, "usage: match_odds MATCHES GUN...\n");
        return 2;
    }
    fmt::print("| gun | won | drawn | lost | mean score | the computer's |\n");
    fmt::print("| --- | --- | --- | --- | --- | --- |\n");
    for (int i = 2; i < argc; ++i) sb::bench::Measure(sb::ParseNumber<int>(argv[i]).value_or(1), matches);
}
