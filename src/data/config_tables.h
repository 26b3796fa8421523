#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "data/config_records.h"

// The game's tables. A lookup gives null for an unknown key, and throws when its table is empty or failed to load.
namespace sb {

class ConfigGun final : public GConfigDataTable<ConfigGunRecord> {
public:
    ConfigGun();

    const ConfigGunRecord* GetGunByID(int id) const;
    const ConfigGunRecord* GetGunByName(const std::string& name) const;

private:
    void OnDataLoaded() override;
    // Each id once, and a price for every normal gun.
    std::string Refusal(const ConfigGunRecord& row) const override;
    // The first gun and the three special ones.
    void CheckComplete() const override;
};

class ConfigFish final : public GConfigDataTable<ConfigFishRecord> {
public:
    ConfigFish();

    const ConfigFishRecord* GetFishByID(int id) const;
    const ConfigFishRecord* GetFishByName(const std::string& name) const;

    // Drop rates by special gun id.
    using Rates = std::map<int, float>;
    // Null, so no drops, for a fish whose row lacks its three rates.
    const Rates* GetPowerupRates(int fishID) const;

private:
    void OnDataLoaded() override;
    void CheckComplete() const override;

    std::map<int, Rates> powerupRates_;
};

class ConfigFishGroup final : public GConfigDataTable<ConfigFishGroupRecord> {
public:
    ConfigFishGroup();

    const ConfigFishGroupRecord* GetFishGroupByID(int id) const;
    std::span<const ConfigFishGroupRecord* const> GetFishGroupsByFishID(int fishID) const;

private:
    void OnDataLoaded() override;
};

class ConfigLevel final : public GConfigDataTable<ConfigLevelRecord> {
public:
    ConfigLevel();

    const ConfigLevelRecord* GetLevel(int level) const;

private:
    void OnDataLoaded() override;
    // Each level once, and beginning at more experience than the level below it: a player rises one level at a time.
    std::string Refusal(const ConfigLevelRecord& row) const override;
    // Level 1, where every player starts.
    void CheckComplete() const override;
};

class ConfigShop final : public GConfigDataTable<ConfigShopRecord> {
public:
    ConfigShop();

    const ConfigShopRecord* GetShop(const std::string& prodId) const;

private:
    void OnDataLoaded() override;
};

class ConfigSeason final : public GConfigDataTable<ConfigSeasonRecord> {
public:
    ConfigSeason();

    const ConfigSeasonRecord* GetFishByID(int id) const;
    const std::vector<ConfigSeasonRecord>& GetAllSeason() const { return Records(); }

private:
    void OnDataLoaded() override;
    // A normal season, which every table starts with.
    void CheckComplete() const override;
};

class ConfigRouteDesign final : public GConfigDataTable<ConfigRouteDesignRecord> {
public:
    ConfigRouteDesign();
};

class ConfigPowerup final : public GConfigDataTable<ConfigPowerupRecord> {
public:
    ConfigPowerup();

    // A bet without a row gets the largest int: a meter that never fills.
    int GetGoldLimitForMultiplier(int multiplier) const;

private:
    void OnDataLoaded() override;

    std::map<int, int> powerupTable_;
};

class ConfigQuest final : public GConfigDataTable<ConfigQuestRecord> {
public:
    ConfigQuest();

    const ConfigQuestRecord* GetQuestByID(int id) const;

private:
    void OnDataLoaded() override;
};

class ConfigFont final : public GConfigDataTable<ConfigFontItem> {
public:
    ConfigFont();

    const ConfigFontItem* GetFontItem(const std::string& alias) const;

private:
    void OnDataLoaded() override;
};

class ConfigString final : public GConfigDataTable<ConfigStringItem> {
public:
    ConfigString();

    const ConfigStringItem* GetStringItem(int id) const;

private:
    void OnDataLoaded() override;
};

class ConfigPayPort final : public GConfigDataTable<ConfigPayPortRecord> {
public:
    ConfigPayPort();

    const ConfigPayPortRecord* GetItemByID(int id) const;

private:
    void OnDataLoaded() override;
};

class ConfigPayPortBuild final : public GConfigDataTable<ConfigPayPortBuildRecord> {
public:
    ConfigPayPortBuild();

    const ConfigPayPortBuildRecord* GetItemByID(int id) const;

private:
    void OnDataLoaded() override;
};

class ConfigCardType final : public GConfigDataTable<ConfigCardTypeRecord> {
public:
    ConfigCardType();

    const ConfigCardTypeRecord* GetCardTypeByID(int id) const;

private:
    void OnDataLoaded() override;
};

class ConfigCard final : public GConfigDataTable<ConfigCardRecord> {
public:
    ConfigCard();

    std::vector<const ConfigCardRecord*> GetCardByType(int cardType) const;

private:
    void OnDataLoaded() override;
};

class ConfigRoute final : public GConfigDataTable<ConfigRouteRecord> {
public:
    ConfigRoute();

    const ConfigRouteRecord* GetRouteByID(int id) const;
    const std::map<int, std::string>& RouteIDToPrefabName() const { return routeIDToPrefabName_; }

private:
    void OnDataLoaded() override;

    std::map<int, std::string> routeIDToPrefabName_;
};

}  // namespace sb
