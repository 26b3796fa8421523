#pragma once

#include "gameplay/seat/player_controller.h"
#include "play/driver.h"
#include "play/seats.h"
#include "profile/player_profile.h"
#include "shell/scenes.h"

namespace sb::bench {

// Adverts would hold the player up between seasons.
inline play::Options WithoutAds(std::uint64_t seed) {
    return {.settings = R"({"ads": "none"})", .seed = seed};
}

// Takes a new game to the single-play table, with that gun and more gold than it can lose.
inline KyPlayerController& SitDown(play::Driver& game, int gunID) {
    constexpr int kPurse = 100'000'000;
    constexpr double kFadeTime = 10;
    game.WaitUntil([&] { return game.engine.world.SceneName() == KyScenes::MainMenu; });
    game.Wait(kFadeTime);
    KyPlayerProfile::Instance().SetGold(kPurse);
    game.engine.world.LoadScene(KyScenes::Single);
    game.Wait(1);
    KyPlayerController& seat = play::SeatAt(0);
    seat.SetCurrentGun(gunID);
    return seat;
}

}  // namespace sb::bench
