/*
 * Opens a table scene that holds a camera and fish life but no players, so that tests can run
 * seasons on it. Open restarts the engine, drops the cached tables, registers the content and
 * loads fish, season and route data before the scene, then steps one frame. Play starts a season
 * by name, and the static accessors reach the singletons behind it.
 */
#pragma once

#include "data/config_manager.h"
#include "gameplay/fish/fish_manager.h"
#include "gameplay/seasons/season_manager.h"
#include "scenes/catalog.h"
#include "scenes/common/stage.h"
#include "scenes/table/sea.h"
#include "shell/scenes.h"
#include "support/engine_test.h"

namespace sb::test {

// A table with its fish and nobody at it. Files that a test overrides before Open take the place of the game's.
class SeaTest : public EngineTest {
protected:
    ~SeaTest() override {
        Restart();
        ForgetTables();
    }

    void Open(const char* scene = KyScenes::Single) {
        Restart();
        ForgetTables();
        RegisterContent(*engine);
        ConfigManager::LoadFishConfigs(false);
        ConfigManager::LoadDataConfig(ConfigManager::configSeason, {"Config/ConfigSeason"});
        Routes().LoadRoutesAssets();
        engine->world.RegisterScene(scene, [] {
            AddTableCamera("Main Camera");
            AddFishLife();
        });
        engine->world.LoadScene(scene);
        Step();
    }

    static KyFishSeason& Play(const std::string& season) {
        Seasons().SetSeason(season);
        return *Seasons().GetCurrentSeason();
    }

    static KyFishSeasonManager& Seasons() { return KyFishSeasonManager::Instance(); }
    static KyRouteManager& Routes() { return KyRouteManager::Instance(); }
    static const FishSet& Alive() { return KyFishManager::Instance().GetActiveFishes(); }

private:
    // Static tables outlive a single test, so rows read from one test's overrides would otherwise
    // still be there in the next.
    static void ForgetTables() {
        ConfigManager::configFish.reset();
        ConfigManager::configFishGroup.reset();
        ConfigManager::configSeason.reset();
    }
};

}  // namespace sb::test
