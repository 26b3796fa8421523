#pragma once

#include "gameplay/seat/player_controller.h"
#include "play/driver.h"
#include "play/seats.h"
#include "profile/player_profile.h"
#include "shell/scenes.h"

namespace sb::play {

// Adverts would hold the player up between seasons.
inline Options WithoutAds(std::uint64_t seed) {
    return {.settings = R"({"ads": "none"})", .seed = seed};
}

// More gold than a seat can lose.
inline constexpr int kPurse = 100'000'000;

// Takes a new game to a table, with that gun and a full purse.
inline KyPlayerController& SitDown(Driver& game, int gunID, std::string_view scene = KyScenes::Single) {
    constexpr double kFadeTime = 10;
    game.WaitUntil([&] { return game.engine.world.SceneName() == KyScenes::MainMenu; });
    game.Wait(kFadeTime);
    KyPlayerProfile::Instance().SetGold(kPurse);
    game.engine.world.LoadScene(scene);
    game.Wait(1);
    KyPlayerController& seat = SeatAt(0);
    seat.SetCurrentGun(gunID);
    return seat;
}

}  // namespace sb::play
