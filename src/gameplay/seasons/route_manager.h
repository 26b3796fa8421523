#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "framework/singleton.h"

namespace sb {

class KyRoute;
struct ConfigSeasonRecord;

// The routes to start at each whole second of a season.
using SpawnSchedule = std::map<int, std::vector<int>>;

// A route as it is stored.
struct KyRouteAsset {
    int id = 0;
    bool isGroup = false;
    int fishID = -1;
    int fishGroupID = -1;
    Vec3 splinePos{0};
    // In the world.
    std::vector<Vec3> splineNodes;
};

// All the routes of one season.
struct KyRoutesAsset {
    // None, and a line in the log, when the file is missing or is not a list of routes.
    static std::optional<KyRoutesAsset> Load(const std::string& path);

    std::vector<KyRouteAsset> routes;
};

// Keeps every season's stored routes for the whole run, builds those of the running season, and makes its schedule.
class KyRouteManager final : public SingletonMono<KyRouteManager> {
public:
    // The kinds that a random schedule draws from, cheapest first.
    static constexpr std::array GROUP1{4, 13, 9, 12, 1};
    static constexpr std::array GROUP2{10, 5, 8, 14, 2};
    static constexpr std::array GROUP3{6, 7, 15, 3, 11};
    static constexpr int GOLDEN_TURTLE_ID = 16;
    // One random schedule in so many holds a golden turtle.
    static constexpr int GOLDEN_TURTLE_CYCLE = 3;

    KyRouteManager();

    void Awake() override { Object().KeepAcrossScenes(); }

    void LoadRoutesAssets();
    void CalculateFishRoutes(const ConfigSeasonRecord& season);

    // Also starts the fish's identity numbers afresh.
    void SpawnRoutes(GameObject& routeRoot, const ConfigSeasonRecord& season);
    void SpawnRoute(GameObject& routeRoot, KyRouteAsset* routeAsset);
    void DespawnRoutes(GameObject* routeRoot);
    KyRoute* GetRoute(int routeID) const;
    // At least three digits.
    static std::string WrapRouteID(int routeID);

    // From a design table.
    static void GetFishRoutesDuringTime(const ConfigSeasonRecord& season, SpawnSchedule& schedule);
    static void GetFishRoutesDuringTime(std::string_view routeDesign, SpawnSchedule& schedule);
    // At random: nine routes in every twelve seconds.
    void GenerateRoutesDuringTime(const ConfigSeasonRecord& season, SpawnSchedule& schedule);
    // For designers: writes the schedule as a design table, to ConfigRouteDesign.txt in the working directory.
    static void ExportToFile(const SpawnSchedule& schedule);

    std::map<int, Ref<KyRoute>> routes;
    // Route ids by season name, then by kind of fish.
    std::map<std::string, std::map<int, std::vector<int>>> fishRoutes;
    std::map<std::string, std::optional<KyRoutesAsset>> routesAssets;
    Random randomGenerator;
    int numberNormalSeasons = 0;

private:
    std::span<KyRouteAsset> StoredRoutes(const ConfigSeasonRecord& season);
    std::optional<int> DrawRoute(const ConfigSeasonRecord& season, int fishID);
};

}  // namespace sb
