// The shipped routes, formations and seasons, watched as a player would see them.
#include <algorithm>
#include <numeric>
#include <set>

#include "engine/core/time.h"
#include "engine/render/animated_sprite.h"
#include "framework/utils.h"
#include "gameplay/fish/route.h"
#include "sea_fixture.h"

namespace sb::test {
namespace {

constexpr int kMatchDesigns = 10;
const Rect kTable = Rect::Around({0, 0}, kTableSize);

bool IsOnTable(const KyFish& fish) {
    return kTable.Contains({fish.PosX(), fish.PosZ()});
}

// Whether any of its picture could show, however it is turned.
bool MayShow(const KyFish& fish) {
    const SpriteSheet& sheet = *fish.sprite->Sheet();
    const float reach = glm::length(glm::max(sheet.pivot, sheet.size - sheet.pivot)) / AnimatedSprite::kPixelsPerUnit;
    return kTable.Overlaps(Rect::Around({fish.PosX(), fish.PosZ()}, Vec2(2 * reach)));
}

// Follows every fish from frame to frame, and notes what a player would frown at.
class Watcher {
public:
    void Look(const FishSet& alive) {
        for (const KyFish& fish : alive) {
            if (fish.Object().Position().y == 0) Follow(fish);
        }
        std::erase_if(tracks_, [this](const auto& entry) {
            const Track& track = entry.second;
            if (track.frame == Time::FrameCount()) return false;
            Blame(track, MayShow(*track.fish), "vanishes in view");
            Blame(track, !track.wasSeen, "never comes into view");
            return true;
        });
    }

    std::set<std::string> faults;

private:
    struct Track {
        const KyFish* fish;
        std::string route;
        Vec3 position;
        bool isMirrored = false;
        double mirroredAt = -1;
        bool wasSeen = false;
        std::int64_t frame = 0;
    };

    void Follow(const KyFish& fish) {
        const GameObject& body = fish.Object();
        const auto [entry, isNew] = tracks_.try_emplace(fish.fishIdentify, &fish, fish.route->Name(), body.Position());
        Track& track = entry->second;
        const Vec3 step = body.Position() - std::exchange(track.position, body.Position());
        const bool turnedOver = std::exchange(track.isMirrored, body.Up().y < 0) != (body.Up().y < 0);
        track.frame = Time::FrameCount();
        track.wasSeen |= IsOnTable(fish);
        if (!MayShow(fish)) return;

        Blame(track, isNew, "appears in view");
        Blame(track, glm::length(step) > 0.15f + 8 * Time::DeltaTime(), "jumps");
        if (!IsOnTable(fish)) return;
        Blame(track, std::abs(body.Up().y) < 0.99f, "tumbles");
        Blame(track, body.Forward().z < -0.01f, "swims belly up");
        Blame(track, step != Vec3(0) && glm::dot(Normalized(step), -body.Right()) < 0.75f, "does not swim head first");
        if (turnedOver)
            Blame(track, Time::GameTime() - std::exchange(track.mirroredAt, Time::GameTime()) < 1, "flickers");
    }

    void Blame(const Track& track, bool isFaulty, const char* fault) {
        if (isFaulty) faults.insert(track.route + " " + fault);
    }

    std::map<int, Track> tracks_;
};

class SeasonContent : public SeaTest {
protected:
    struct Showing {
        double firstFishAt = 0;
        // The fish on the table in each second of the season's time.
        std::vector<int> counts;
    };

    std::vector<ConfigSeasonRecord> AllSeasons() {
        Open();
        return ConfigManager::configSeason->GetAllSeason();
    }

    KyFishSeason& Begin(const ConfigSeasonRecord& record) {
        Open(record.scenes.find(KyScenes::Online) == std::string::npos ? KyScenes::Single : KyScenes::Online);
        return Play(record.name);
    }

    Showing PlayToTheEnd(KyFishSeason& season) {
        for (const auto& [second, routeIDs] : season.fishRoutesDuringTime) {
            EXPECT_LT(second, season.totalTime);
            for (const int id : routeIDs) EXPECT_TRUE(Routes().GetRoute(id)) << "route " << id;
        }
        Showing showing;
        const double start = Time::GameTime();
        while (!season.finished && season.elapsedTime < season.totalTime + 30) {
            Step();
            const auto count = static_cast<int>(std::ranges::count_if(
                Alive(), [](const KyFish& fish) { return fish.Object().Position().y == 0 && IsOnTable(fish); }));
            const double now = Time::GameTime() - start;
            if (count > 0 && showing.firstFishAt == 0) showing.firstFishAt = now;
            if (now < season.totalTime && now >= showing.counts.size()) showing.counts.push_back(count);
        }
        EXPECT_TRUE(season.finished);
        EXPECT_GT(showing.firstFishAt, 0);
        EXPECT_LE(showing.firstFishAt, 3);
        return showing;
    }

    static void ExpectLively(const Showing& showing) {
        constexpr int kUnderWayAfter = 10;
        const std::span counts = std::span(showing.counts).subspan(kUnderWayAfter);
        EXPECT_GE(std::ranges::min(counts), 15);
        EXPECT_GE(std::accumulate(counts.begin(), counts.end(), 0) / std::ssize(counts), 20);
    }
};

TEST_F(SeasonContent, EverySceneHasItsSeasonsAndMatchesHaveExactlyOne) {
    for (const char* scene : {KyScenes::Single, KyScenes::Multi}) {
        Open(scene);
        EXPECT_GE(Seasons().listNormalSeasonID.size(), 4u);
        EXPECT_GE(Seasons().listSpecialSeasonID.size(), 3u);
    }
    Open(KyScenes::Online);
    EXPECT_EQ(Seasons().seasons.size(), 1u);
    EXPECT_EQ(Seasons().listNormalSeasonID.size(), 1u);
}

TEST_F(SeasonContent, NothingNamesWhatIsNotThere) {
    std::set<int> usedFormations;
    for (const ConfigSeasonRecord& season : AllSeasons()) {
        SCOPED_TRACE(season.name);
        std::set<int> ids;
        for (const KyRouteAsset& route : Routes().routesAssets.at(season.name).value().routes) {
            EXPECT_TRUE(ids.insert(route.id).second) << "two routes are numbered " << route.id;
            const auto known = [](const std::map<int, const Template*>& prefabs, int id) {
                return prefabs.contains(id) && prefabs.at(id);
            };
            EXPECT_TRUE(known(KyFishManager::Instance().fishPrefabs, route.fishID))
                << "route " << route.id << " names fish " << route.fishID;
            if (!route.isGroup) continue;
            EXPECT_TRUE(known(KyFishGroupManager::Instance().fishGroupPrefabs, route.fishGroupID))
                << "route " << route.id << " names formation " << route.fishGroupID;
            usedFormations.insert(route.fishGroupID);
        }
        if (!season.randomRoutes) continue;
        for (const ConfigFishRecord& kind : *ConfigManager::configFish) {
            EXPECT_TRUE(Routes().fishRoutes.at(season.name).contains(kind.id)) << kind.name << " has no route";
        }
    }
    EXPECT_EQ(std::ssize(usedFormations), ConfigManager::configFishGroup->Count());

    for (const ConfigFishRecord& kind : *ConfigManager::configFish) {
        const KyFish& fish = *KyFishManager::Instance().SpawnFish(kind.id);
        EXPECT_TRUE(fish.sprite->Sheet()->FindClip("swim") && fish.sprite->Sheet()->FindClip("dead")) << kind.name;
        EXPECT_TRUE(fish.fastCollider->IsSphereOverlapped(fish.Object().Position(), 0)) << kind.name;
    }
}

TEST_F(SeasonContent, EveryRouteIsSwumFromOutOfViewToOutOfViewUprightAndHeadFirst) {
    for (const ConfigSeasonRecord& record : AllSeasons()) {
        for (const double rate : {24, 60}) {
            SCOPED_TRACE(testing::Message() << record.name << " at " << rate << " frames a second");
            framesPerSecond = rate;
            KyFishSeason& season = Begin(record);
            season.fishRoutesDuringTime.clear();
            for (const auto& [id, route] : Routes().routes) season.fishRoutesDuringTime[0].push_back(id);

            Watcher watcher;
            while (season.elapsedTime < 45) {
                Step();
                watcher.Look(Alive());
                if (season.elapsedTime > 0 && Alive().IsEmpty()) break;
            }
            EXPECT_EQ(watcher.faults, std::set<std::string>());
            EXPECT_TRUE(Alive().IsEmpty()) << (*Alive().begin()).route->Name() << " never ends";
        }
    }
}

TEST_F(SeasonContent, EverySeasonOpensAtOnceStaysLivelyAndEnds) {
    framesPerSecond = 20;
    for (const ConfigSeasonRecord& record : AllSeasons()) {
        // Each run has another time of day, and so another random schedule.
        for (int run = 0; run < (record.randomRoutes ? 5 : 1); ++run) {
            SCOPED_TRACE(testing::Message() << record.name << ", run " << run);
            ExpectLively(PlayToTheEnd(Begin(record)));
        }
    }
}

TEST_F(SeasonContent, EveryMatchDesignFillsItsHundredSeconds) {
    framesPerSecond = 20;
    std::set<SpawnSchedule> designs;
    for (int number = 0; number < kMatchDesigns; ++number) {
        SCOPED_TRACE(testing::Message() << "design " << number);
        Open(KyScenes::Online);
        Seasons().SetSeasonOnlineName(KyUtils::KY_PATH_ROUTE_ONLINE + std::to_string(number));
        Seasons().SetSeasonStart();
        KyFishSeason& season = *Seasons().GetCurrentSeason();
        EXPECT_GE(season.totalTime, 100);
        EXPECT_TRUE(designs.insert(season.fishRoutesDuringTime).second);
        ExpectLively(PlayToTheEnd(season));
    }
}

TEST_F(SeasonContent, PeersAtDifferentFrameRatesNumberTheSameFishAlike) {
    // A fish is known by its route and its place in the formation.
    using Roll = std::map<int, std::tuple<std::string, float, float, float>>;
    const auto takeRoll = [this](double rate) {
        framesPerSecond = rate;
        Open(KyScenes::Online);
        Seasons().SetSeasonStart();
        Roll roll;
        while (!Seasons().GetCurrentSeason()->finished) {
            for (const KyFish& fish : Alive()) {
                if (roll.contains(fish.fishIdentify)) continue;
                const Vec3 place = fish.groupID == -1 ? Vec3(0) : Vec3(Vec2(fish.posLocal), fish.heightSin);
                roll[fish.fishIdentify] = {fish.route->Name(), place.x, place.y, place.z};
            }
            Step();
        }
        return roll;
    };
    const Roll host = takeRoll(60);
    EXPECT_GT(host.size(), 200u);
    for (const double rate : {7.0, 23.7, 144.0}) EXPECT_EQ(takeRoll(rate), host) << rate;
}

}  // namespace
}  // namespace sb::test
