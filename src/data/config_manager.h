#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>

#include "data/config_tables.h"
#include "framework/singleton.h"

namespace sb {

// Holds the game's tables for the whole run. A slot is null until its loading step has run; after that it holds a
// table even if the load failed, which is logged and not tried again.
class ConfigManager : public Singleton<ConfigManager> {
public:
    static std::unique_ptr<ConfigGun> configGun;
    static std::unique_ptr<ConfigFish> configFish;
    static std::unique_ptr<ConfigFishGroup> configFishGroup;
    static std::unique_ptr<ConfigLevel> configLevel;
    static std::unique_ptr<ConfigRouteDesign> configRouteDesign;
    static std::unique_ptr<ConfigSeason> configSeason;
    static std::unique_ptr<ConfigPayPort> configPayPort;
    static std::unique_ptr<ConfigPayPortBuild> configPayPortBuild;
    static std::unique_ptr<ConfigQuest> configQuest;
    static std::unique_ptr<ConfigPowerup> configPowerup;
    static std::unique_ptr<ConfigCardType> configCardType;
    static std::unique_ptr<ConfigCard> configCard;
    static std::unique_ptr<ConfigShop> configShop;
    static std::unique_ptr<ConfigFont> configFont;

    // The four batches at once.
    static void Init();
    // Guns, fish and fish groups.
    static void Init1();
    // Levels and the shop.
    static void Init2();
    // Seasons, pay ports and power-ups.
    static void Init3();
    // Quests, cards and fonts.
    static void Init4();

    static void LoadFishConfigs(bool reload);
    // Replaces configRouteDesign with the table at "Config/" + name.
    static void LoadRouteDesignConfig(std::string_view name);
    // Does nothing: the tables last as long as the process.
    static void UnLoad() {}

    // Fills an empty slot with one table made of the texts at all the paths.
    template <class Table>
    static void LoadDataConfig(std::unique_ptr<Table>& slot, std::initializer_list<std::string_view> paths) {
        if (slot) return;
        slot = std::make_unique<Table>();
        LoadAndReport(*slot, paths);
    }

private:
    static void LoadAndReport(IConfigDataTable& table, std::initializer_list<std::string_view> paths);
};

}  // namespace sb
