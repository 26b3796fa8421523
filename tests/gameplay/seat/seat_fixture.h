#pragma once

#include <gmock/gmock.h>

#include <deque>

#include "data/config_manager.h"
#include "engine/core/time.h"
#include "gameplay/fish/fish_manager.h"
#include "gameplay/guns/gun.h"
#include "gameplay/seasons/season_manager.h"
#include "gameplay/seat/player_controller.h"
#include "profile/player_profile.h"
#include "shell/scenes.h"
#include "support/game_test.h"

namespace sb::test {

// The real single-play table with its seasons stopped, so that the only fish are those a test puts down.
class SeatTest : public GameTest {
protected:
    static constexpr int kPurse = 1000;
    // Rates at which every roll kills, and none does.
    static constexpr float kDoomed = 1000;
    static constexpr float kImmortal = 0;
    static constexpr double kSwapTime = 1.25;

    void SetUp() override {
        Boot();
        Profile().SetGold(kPurse);
        Profile().SetLightning(0);
        Profile().SetNuke(0);
    }

    void SitDown() {
        Enter(KyScenes::Single);
        seat = World::Get().Find<KyPlayerController>();
        ASSERT_TRUE(WaitUntil([] { return KyFishSeasonManager::Instance().GetCurrentSeason() != nullptr; }));
        KyFishSeasonManager::Instance().SetEnabled(false);
        KyFishSeasonManager::Instance().GetCurrentSeason()->StopAllRoutines();
        for (KyFish& fish : KyFishManager::Instance().GetActiveFishes()) fish.Despawn();
    }

    // A sardine that stays at (x, z), with odds of its own and no weapon to drop.
    KyFish& PutFish(Vec2 at, float rate = kImmortal, int price = 10) {
        KyFish& fish = *KyFishManager::Instance().SpawnFish(1);
        fish.Setup(records_.emplace_back(ConfigFishRecord{.id = 999, .rate = rate, .price = price}), nullptr, nullptr);
        fish.Object().SetPosition({at.x, 0, at.y}).SetRotation(kNoRotation);
        return fish;
    }

    static Vec2 OnScreen(Vec2 at) { return Camera::Main()->WorldToScreenPoint({at.x, 0, at.y}); }
    // One tap, once the gun has cooled.
    void ShootAt(Vec2 at) {
        Wait(Gun().ConfigGun()->cooldown + 0.02);
        Tap(OnScreen(at));
    }

    // Mounts a special gun by its button.
    void Choose(std::string_view button) {
        Click(button);
        Wait(kSwapTime + 0.1);
    }

    KyGun& Gun() const { return *seat->currentGun; }
    long Heard(std::string_view sound) const {
        return std::ranges::count(devices.audio.played, "audio/" + std::string(sound) + ".wav");
    }
    // How many of a pool's objects are out.
    static long InUse(std::string_view pool) {
        return std::ranges::count_if(Pool::Named(pool)->Object().Children(), &GameObject::IsActiveSelf);
    }

    Ref<KyPlayerController> seat;

private:
    std::deque<ConfigFishRecord> records_;
};

}  // namespace sb::test
