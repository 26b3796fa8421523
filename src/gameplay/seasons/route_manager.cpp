/*
 * Turns stored route files into routes that fish can swim, and plans when each starts.
 * LoadRoutesAssets comes first: it reads a list for each configured season, leaves out routes that
 * cannot be swum, and indexes route ids by kind of fish for seasons with low ids. For a running
 * season, SpawnRoutes builds scene objects from the stored list and enters them in a map, where
 * GetRoute finds them until DespawnRoutes. A schedule maps seconds to route ids and is filled
 * either from a design table or by random draws, which need the index.
 */
#include "gameplay/seasons/route_manager.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/config_manager.h"
#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/resources.h"
#include "gameplay/fish/fish.h"
#include "gameplay/fish/route.h"

namespace sb {
namespace {

// Seasons from this id on get no index of their routes by kind.
constexpr int kFirstUnindexedSeason = 100;
constexpr const char* kExportFile = "ConfigRouteDesign.txt";

// The kinds drawn from in each second of a random schedule's block; some seconds rest.
constexpr auto kBlock = [] {
    constexpr std::span<const int> small = KyRouteManager::GROUP1;
    constexpr std::span<const int> medium = KyRouteManager::GROUP2;
    constexpr std::span<const int> large = KyRouteManager::GROUP3;
    constexpr std::span<const int> rest;
    // An empty span marks a rest. Position s serves the seconds s, s + 12 and so on, so the order
    // here sets the rhythm: second 16 falls on position 4 and draws a medium kind.
    return std::array{small, small, small, rest, medium, medium, medium, medium, rest, large, large, rest};
}();
constexpr int kBlockSeconds = kBlock.size();
// A random schedule holds each of its seconds; one of a season that lasts longer is drawn for this long only.
constexpr int kLongestRandomSchedule = 24 * 60 * 60;

// Counts whole blocks only: a season of 100 seconds gets 8 blocks, which is 96 seconds.
int RandomScheduleSeconds(const ConfigSeasonRecord& season) {
    const float blocks = std::floor(season.totalTime / kBlockSeconds);
    // Put this way round so that NaN gives 0 too, as do negative times and times shorter than one
    // block.
    if (!(blocks > 0)) return 0;
    // Compared as floats before the cast, because a huge time would not fit an int.
    return blocks * kBlockSeconds < kLongestRandomSchedule ? static_cast<int>(blocks) * kBlockSeconds
                                                           : kLongestRandomSchedule;
}

// Fills in the route, and tells why it cannot be swum, or nothing when it can.
std::optional<std::string> ReadRoute(const nlohmann::json& entry, KyRouteAsset& route) {
    try {
        // The id first, so that the log can name the route.
        route.id = IntOf(entry.at("id"));
        route.isGroup = entry.contains("group");
        route.fishID = IntOf(entry.at("fish"));
        route.fishGroupID = IntOf(entry, "group", -1);
    } catch (const std::out_of_range& error) {
        // A std::out_of_range costs this route alone. A missing key or a wrong type throws
        // nlohmann's own exceptions, which do not derive from it; those pass through to Load,
        // which then gives up the whole file.
        return error.what();
    }
    for (const auto& node : entry.at("nodes")) {
        const double x = node.at(0);
        const double z = node.at(1);
        // Past what a float holds, a coordinate would not even convert.
        constexpr double kLargest = std::numeric_limits<float>::max();
        if (!(std::abs(x) <= kLargest && std::abs(z) <= kLargest)) return "it is too long to measure";
        route.splineNodes.emplace_back(static_cast<float>(x), 0, static_cast<float>(z));
    }
    if (route.splineNodes.size() < 2) return "it has fewer than two nodes";
    route.splinePos = route.splineNodes.front();

    const float length = BSpline(route.splineNodes).Length();
    // Coordinates that each fit a float can still give a length that does not.
    if (!std::isfinite(length)) return "it is too long to measure";
    if (length == 0) return "its nodes are all in one place";
    return std::nullopt;
}

// Answers no while the table of formations is missing or empty, since nothing can be judged then;
// SwimmerName decides again when the route is spawned.
bool IsUnknownFormation(const KyRouteAsset& route) {
    const ConfigFishGroup* groups = ConfigManager::configFishGroup.get();
    return route.isGroup && groups && !groups->IsEmpty() && !groups->GetFishGroupByID(route.fishGroupID);
}

// The name of the formation or fish that swims the route. A route whose formation is unknown loses it for good.
const std::string* SwimmerName(KyRouteAsset& route) {
    if (route.isGroup) {
        const ConfigFishGroup& groups = *ConfigManager::configFishGroup;
        const auto* group = groups.IsEmpty() ? nullptr : groups.GetFishGroupByID(route.fishGroupID);
        if (group) return &group->name;
        // This changes the stored asset, so later spawns of the route use the single fish too.
        route.isGroup = false;
    }
    const ConfigFishRecord* fish = ConfigManager::configFish->GetFishByID(route.fishID);
    return fish ? &fish->name : nullptr;
}

}  // namespace

std::optional<KyRoutesAsset> KyRoutesAsset::Load(const std::string& path) {
    const std::optional<nlohmann::json> file = Resources::Get().LoadJson(path);
    if (!file) return std::nullopt;
    try {
        KyRoutesAsset asset;
        for (const auto& entry : file->at("routes")) {
            KyRouteAsset route;
            // A fault reported here costs only the one route. The log shows id 0 when the id
            // itself could not be read.
            if (const std::optional<std::string> fault = ReadRoute(entry, route)) {
                Log::Error("{}.json: route {} is left out: {}", path, route.id, *fault);
                continue;
            }
            if (IsUnknownFormation(route)) {
                Log::Error("{}.json: route {} swims without a formation: there is no formation {}", path, route.id,
                           route.fishGroupID);
                route.isGroup = false;
            }
            asset.routes.push_back(std::move(route));
        }
        return asset;
    } catch (const nlohmann::json::exception& error) {
        Log::Error("{} is not a list of routes: {}", path, error.what());
        return std::nullopt;
    }
}

KyRouteManager::KyRouteManager() : randomGenerator(Time::Now().ticks & 0xFFFF) {}

void KyRouteManager::LoadRoutesAssets() {
    for (const ConfigSeasonRecord& season : *ConfigManager::configSeason) {
        // Stored before the index is made, because CalculateFishRoutes reads it back from here. A
        // failed load is kept as an empty optional, which StoredRoutes reports as a season without
        // routes.
        routesAssets[season.name] = KyRoutesAsset::Load("ScriptableObjects/Routes/" + season.name);
        if (season.randomRoutes != 0 && RandomScheduleSeconds(season) == kLongestRandomSchedule) {
            Log::Error("ConfigSeason: the season {} lasts {} seconds, and its fish are drawn for the first {} only",
                       season.name, season.totalTime, kLongestRandomSchedule);
        }
        if (season.id < kFirstUnindexedSeason) CalculateFishRoutes(season);
    }
}

void KyRouteManager::CalculateFishRoutes(const ConfigSeasonRecord& season) {
    auto& index = fishRoutes[season.name] = {};
    for (const KyRouteAsset& route : StoredRoutes(season)) index[route.fishID].push_back(route.id);
}

// The span looks into routesAssets and lets callers alter the stored routes; it holds until that
// season's asset is replaced.
std::span<KyRouteAsset> KyRouteManager::StoredRoutes(const ConfigSeasonRecord& season) {
    const auto asset = routesAssets.find(season.name);
    if (asset != routesAssets.end() && asset->second) return asset->second->routes;
    Log::Warning("The season {} has no routes", season.name);
    return {};
}

void KyRouteManager::SpawnRoutes(GameObject& routeRoot, const ConfigSeasonRecord& season) {
    KyFish::ResetFishIDs();
    for (KyRouteAsset& route : StoredRoutes(season)) SpawnRoute(routeRoot, &route);
}

void KyRouteManager::SpawnRoute(GameObject& routeRoot, KyRouteAsset* routeAsset) {
    if (!routeAsset) return;
    const std::string* swimmer = SwimmerName(*routeAsset);
    // The route is not entered in the map, so GetRoute gives null for its id and the season passes
    // over it.
    if (!swimmer) return Log::Warning("Route {} names the unknown fish {}", routeAsset->id, routeAsset->fishID);

    GameObject& object = routeRoot.AddChild(WrapRouteID(routeAsset->id) + "_" + *swimmer);
    auto& data = object.SetPosition(routeAsset->splinePos).Add<KyFishData>();
    data.isGroup = routeAsset->isGroup;
    data.fishID = routeAsset->fishID;
    data.fishGroupID = routeAsset->fishGroupID;

    auto& route = object.Add<KyRoute>();
    route.spline = BSpline(routeAsset->splineNodes);
    route.CalculateSegments();
    routes[routeAsset->id] = route;
}

// At once, so that no late member of a formation sets out on a route that is about to go.
void KyRouteManager::DespawnRoutes(GameObject* routeRoot) {
    if (routeRoot) routeRoot->DestroyImmediate();
    // Done without a root too, so that GetRoute finds nothing of a season that has ended.
    routes.clear();
}

KyRoute* KyRouteManager::GetRoute(int routeID) const {
    const auto route = routes.find(routeID);
    return route == routes.end() ? nullptr : route->second.Get();
}

std::string KyRouteManager::WrapRouteID(int routeID) {
    return fmt::format("{:0>3}", routeID);
}

void KyRouteManager::GetFishRoutesDuringTime(const ConfigSeasonRecord& season, SpawnSchedule& schedule) {
    GetFishRoutesDuringTime(season.configRouteDesign, schedule);
}

void KyRouteManager::GetFishRoutesDuringTime(std::string_view routeDesign, SpawnSchedule& schedule) {
    ConfigManager::LoadRouteDesignConfig(routeDesign);
    schedule.clear();
    for (const ConfigRouteDesignRecord& row : *ConfigManager::configRouteDesign) {
        // Beyond what a second counts in, a row would never be reached.
        constexpr float kLastSecond = static_cast<float>(std::numeric_limits<int>::max() / 2);
        // NaN fails this comparison as well, and whatever passes it fits the cast to int below.
        if (!(std::abs(row.time) <= kLastSecond)) {
            Log::Error("Config/{}: the row at {} seconds is left out: no season lasts so long", routeDesign, row.time);
            continue;
        }
        // The fraction is dropped: a row at 7.5 seconds starts its routes in second 7.
        schedule[static_cast<int>(row.time)] = row.GetFishRoutes();
    }
}

void KyRouteManager::GenerateRoutesDuringTime(const ConfigSeasonRecord& season, SpawnSchedule& schedule) {
    schedule.clear();
    const int seconds = RandomScheduleSeconds(season);
    for (int second = 0; second < seconds; ++second) {
        // Made before the draw, so rests and failed draws leave an empty entry and each second
        // still gets a row when the schedule is exported.
        std::vector<int>& starts = schedule[second];
        const std::span<const int> kinds = kBlock[second % kBlockSeconds];
        if (kinds.empty()) continue;
        const int kind = kinds[randomGenerator.Next(static_cast<int>(kinds.size()))];
        if (const std::optional<int> route = DrawRoute(season, kind)) starts.push_back(*route);
    }

    if (++numberNormalSeasons < GOLDEN_TURTLE_CYCLE) return;
    // Reset before the draw, so a season that has no route for the turtle still uses up its turn,
    // and the next try comes a full cycle later.
    numberNormalSeasons = 0;
    if (const std::optional<int> route = DrawRoute(season, GOLDEN_TURTLE_ID)) {
        schedule[randomGenerator.Next(seconds)].push_back(*route);
    }
}

std::optional<int> KyRouteManager::DrawRoute(const ConfigSeasonRecord& season, int fishID) {
    const auto index = fishRoutes.find(season.name);
    if (index == fishRoutes.end() || !index->second.contains(fishID)) {
        Log::Warning("The season {} has no route for fish {}", season.name, fishID);
        return std::nullopt;
    }
    const std::vector<int>& choices = index->second.at(fishID);
    // CalculateFishRoutes adds a kind only together with a route id, so there is at least one
    // choice.
    return choices[randomGenerator.Next(static_cast<int>(choices.size()))];
}

void KyRouteManager::ExportToFile(const SpawnSchedule& schedule) {
    std::ofstream file(kExportFile);
    file << "time\trouteID\n";
    for (const auto& [second, routeIDs] : schedule) {
        file << second << '\t';
        // The separator is empty before the first id and a semicolon from then on: ids 5 and 9 are
        // written as 5;9.
        for (const char* separator = ""; const int id : routeIDs) file << std::exchange(separator, ";") << id;
        file << '\n';
    }
    // A stream keeps its failed state, so this one check covers the opening and all the writes.
    if (!file.flush()) Log::Error("Could not write {}", kExportFile);
}

}  // namespace sb
