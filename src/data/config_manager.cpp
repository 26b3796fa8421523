/*
 * Loads the game's tables into static slots, in four batches or singly on request. A load passes
 * through LoadDataConfig, which leaves a filled slot alone, and then LoadAndReport, which turns a
 * thrown error into a log line. Running Init twice therefore reads nothing again; only
 * LoadFishConfigs(true) and LoadRouteDesignConfig empty slots first. Init leaves configRouteDesign
 * null, because that table is chosen by name.
 */
#include "data/config_manager.h"

#include "engine/core/log.h"

namespace sb {

std::unique_ptr<ConfigGun> ConfigManager::configGun;
std::unique_ptr<ConfigFish> ConfigManager::configFish;
std::unique_ptr<ConfigFishGroup> ConfigManager::configFishGroup;
std::unique_ptr<ConfigLevel> ConfigManager::configLevel;
std::unique_ptr<ConfigRouteDesign> ConfigManager::configRouteDesign;
std::unique_ptr<ConfigSeason> ConfigManager::configSeason;
std::unique_ptr<ConfigPayPort> ConfigManager::configPayPort;
std::unique_ptr<ConfigPayPortBuild> ConfigManager::configPayPortBuild;
std::unique_ptr<ConfigQuest> ConfigManager::configQuest;
std::unique_ptr<ConfigPowerup> ConfigManager::configPowerup;
std::unique_ptr<ConfigCardType> ConfigManager::configCardType;
std::unique_ptr<ConfigCard> ConfigManager::configCard;
std::unique_ptr<ConfigShop> ConfigManager::configShop;
std::unique_ptr<ConfigFont> ConfigManager::configFont;

void ConfigManager::Init() {
    Init1();
    Init2();
    Init3();
    Init4();
}

void ConfigManager::Init1() {
    LoadDataConfig(configGun, {"Config/ConfigGun"});
    LoadFishConfigs(false);
}

void ConfigManager::Init2() {
    LoadDataConfig(configLevel, {"Config/ConfigLevel"});
    LoadDataConfig(configShop, {"Config/ConfigShop"});
}

void ConfigManager::Init3() {
    LoadDataConfig(configSeason, {"Config/ConfigSeason"});
    LoadDataConfig(configPayPort, {"Config/ConfigPayPort"});
    LoadDataConfig(configPayPortBuild, {"Config/ConfigPayPortBuild"});
    LoadDataConfig(configPowerup, {"Config/ConfigPowerup"});
}

void ConfigManager::Init4() {
    LoadDataConfig(configQuest, {"Config/ConfigQuest"});
    LoadDataConfig(configCardType, {"Config/ConfigCardType"});
    LoadDataConfig(configCard, {"Config/ConfigCard"});
    LoadDataConfig(configFont, {"Config/ConfigFont"});
}

// Passing true destroys both tables, so record pointers and spans taken from them dangle
// afterwards.
void ConfigManager::LoadFishConfigs(bool reload) {
    if (reload) {
        // LoadDataConfig returns at once on a filled slot, so without these resets a reload would
        // do nothing.
        configFish.reset();
        configFishGroup.reset();
    }
    LoadDataConfig(configFish, {"Config/ConfigFish"});
    LoadDataConfig(configFishGroup, {"Config/ConfigFishGroup"});
}

void ConfigManager::LoadRouteDesignConfig(std::string_view name) {
    // The old table goes before the new one is read, so a failed load does not bring the previous
    // design back.
    configRouteDesign.reset();
    LoadDataConfig(configRouteDesign, {std::string("Config/").append(name)});
}

void ConfigManager::LoadAndReport(IConfigDataTable& table, std::initializer_list<std::string_view> paths) {
    // Names the culprit for the catch below: the table until a path is begun, then the latest
    // path, which also stands for errors from EndLoadAppend.
    std::string_view resource = table.GetName();
    try {
        table.BeginLoadAppend();
        for (const std::string_view path : paths) {
            resource = path;
            table.LoadFromAssetPath(path);
            for (const std::string& row : table.TakeLeftOut()) Log::Error("{}.tsv: {}", path, row);
        }
        table.EndLoadAppend();
    } catch (const std::exception& error) {
        Log::Error("Load Config [{}] Error = {}", resource, error.what());
    }
}

}  // namespace sb
