// The shipped routes, formations and seasons, watched as a player would see them.
#include <algorithm>
#include <numeric>
#include <set>

#include <fmt/core.h>

#include "engine/core/time.h"
#include "engine/render/animated_sprite.h"
#include "framework/utils.h"
#include "gameplay/fish/route.h"
#include "sea_fixture.h"

namespace sb::test {
namespace {

// Online designs are numbered 0 to 9, each number being appended to KY_PATH_ROUTE_ONLINE to form
// the design's name.
constexpr int kMatchDesigns = 10;
// The table is centred on the origin and lies in x and z, so a fish's z serves as the second
// coordinate of this rectangle.
const Rect kTable = Rect::Around({0, 0}, kTableSize);

bool IsOnTable(const KyFish& fish) {
    return kTable.Contains({fish.PosX(), fish.PosZ()});
}

// Whether any of its picture could show, however it is turned.
bool MayShow(const KyFish& fish) {
    // The reach is the distance in world units from the pivot to the farthest corner of a frame. A
    // frame of 100 by 60 pixels with its pivot at (30, 30) gives (70, 30), about 76 pixels. A
    // square of that half-width holds the picture at any angle, so the answer may be true for a
    // fish just out of view, but false means that nothing shows.
    const SpriteSheet& sheet = *fish.sprite->Sheet();
    const float reach = glm::length(glm::max(sheet.pivot, sheet.size - sheet.pivot)) / AnimatedSprite::kPixelsPerUnit;
    return kTable.Overlaps(Rect::Around({fish.PosX(), fish.PosZ()}, Vec2(2 * reach)));
}

// Follows every fish from frame to frame, and notes what a player would frown at.
class Watcher {
public:
    // Call this once after each step. A fish is followed while it is active at height 0; one that
    // is missing from a call counts as gone.
    void Look(const FishSet& alive) {
        for (const KyFish& fish : alive) {
            if (fish.Object().Position().y == 0) Follow(fish);
        }
        // Follow stamps each fish it meets with the current frame, so an older stamp means that
        // the fish left since the last call. It is then judged by the position it still holds,
        // which needs the fish object to outlive its place in the active set. Both verdicts are
        // passed once, as the track is erased with them.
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
    // What is remembered of a fish between two frames. The route's name is copied, so a fault can
    // be named without the route itself.
    struct Track {
        const KyFish* fish;
        std::string route;
        Vec3 position;
        bool isMirrored = false;
        // Game time of the last turn seen on the table. Starting at -1 keeps the first turn from
        // counting as a flicker, since it then lies at least a second back.
        double mirroredAt = -1;
        bool wasSeen = false;
        std::int64_t frame = 0;
    };

    void Follow(const KyFish& fish) {
        const GameObject& body = fish.Object();
        // A new track starts at the fish's present position, so its first step is zero and cannot
        // be taken for a jump.
        const auto [entry, isNew] = tracks_.try_emplace(fish.fishIdentify, &fish, fish.route->Name(), body.Position());
        Track& track = entry->second;
        // The exchange stores the new position and hands back the old one, which leaves the
        // movement since the previous frame.
        const Vec3 step = body.Position() - std::exchange(track.position, body.Position());
        // A fish is mirrored when its up axis points down. Tracks start out unmirrored, so a fish
        // that is first met mirrored counts as having turned over.
        const bool turnedOver = std::exchange(track.isMirrored, body.Up().y < 0) != (body.Up().y < 0);
        track.frame = Time::FrameCount();
        track.wasSeen |= IsOnTable(fish);
        // Position, mirroring and frame are already up to date here, so a fish that comes into
        // view later is compared with the frame before and not with an old one.
        if (!MayShow(fish)) return;

        Blame(track, isNew, "appears in view");
        // The allowance is a speed of 8 units a second plus a fixed 0.15. At 24 frames a second
        // that is about 0.48 units a frame, and at 60 about 0.28.
        Blame(track, glm::length(step) > 0.15f + 8 * Time::DeltaTime(), "jumps");
        if (!IsOnTable(fish)) return;
        // Either side may face up, but the fish must lie flat to within about 8 degrees, the angle
        // whose cosine is 0.99.
        Blame(track, std::abs(body.Up().y) < 0.99f, "tumbles");
        Blame(track, body.Forward().z < -0.01f, "swims belly up");
        // The head points against the right axis, and the movement may stray about 41 degrees from
        // it. A fish that stands still has no direction to compare, so it is passed over.
        Blame(track, step != Vec3(0) && glm::dot(Normalized(step), -body.Right()) < 0.75f, "does not swim head first");
        // Two turns on the table less than a second apart are a flicker. The time of the turn is
        // stored while the check is made, so it has to run at each turn.
        if (turnedOver)
            Blame(track, Time::GameTime() - std::exchange(track.mirroredAt, Time::GameTime()) < 1, "flickers");
    }

    // Faults form a set of route and fault, so one that recurs in many frames, or for many fish of
    // a route, is reported once.
    void Blame(const Track& track, bool isFaulty, const char* fault) {
        if (isFaulty) faults.insert(track.route + " " + fault);
    }

    // Keyed by fishIdentify, which therefore has to differ between fish that are active together.
    std::map<int, Track> tracks_;
};

// What sent a fish: the group of a random season that drew its kind, or its kind in a designed one.
std::string SenderOf(const ConfigSeasonRecord& season, const KyFish& fish) {
    const int kind = fish.configFish->id;
    // A season for online play counts as designed even when its record asks for random routes,
    // because a match takes its schedule from a numbered design.
    if (!season.randomRoutes || season.scenes.find(KyScenes::Online) != std::string::npos) return fish.configFish->name;
    if (kind == KyRouteManager::GOLDEN_TURTLE_ID) return "GOLDEN_TURTLE_ID";
    // The first pair spells out its type because the braced ones cannot be deduced; they convert
    // to it, whatever the lengths of their arrays.
    for (const auto& [name, group] : {std::pair{"GROUP1", std::span<const int>(KyRouteManager::GROUP1)},
                                      {"GROUP2", KyRouteManager::GROUP2},
                                      {"GROUP3", KyRouteManager::GROUP3}}) {
        if (std::ranges::find(group, kind) != group.end()) return name;
    }
    return fish.configFish->name;
}

// Plays the seasons of the game's own data. Begin opens a fitting scene and starts a season,
// PlayToTheEnd samples it second by second into a Showing, and ExpectLively judges the samples and
// explains a thin one.
class SeasonContent : public SeaTest {
protected:
    struct Showing {
        // Seconds from the start of the playing; 0 stands for no fish seen yet.
        double firstFishAt = 0;
        // The fish on the table in each second of the season's time, all of them and by what sent them.
        std::vector<int> counts;
        // Runs parallel to counts: the same index is the same second.
        std::vector<std::map<std::string, int>> senders;
        std::string season;
        SpawnSchedule schedule;
    };

    // The records are returned by value because Begin drops and reloads the season table while a
    // test is still going through them.
    std::vector<ConfigSeasonRecord> AllSeasons() {
        Open();
        return ConfigManager::configSeason->GetAllSeason();
    }

    // A season that lists the online scene is opened there. The others are opened in the single
    // scene, even those meant for another one, since Play picks the season by name.
    KyFishSeason& Begin(const ConfigSeasonRecord& record) {
        Open(record.scenes.find(KyScenes::Online) == std::string::npos ? KyScenes::Single : KyScenes::Online);
        return Play(record.name);
    }

    Showing PlayToTheEnd(KyFishSeason& season) {
        // A route due at or after the end would not belong to the season, and an id without a
        // route would start nothing, so both are checked before the clock runs.
        for (const auto& [second, routeIDs] : season.fishRoutesDuringTime) {
            EXPECT_LT(second, season.totalTime);
            for (const int id : routeIDs) EXPECT_TRUE(Routes().GetRoute(id)) << "route " << id;
        }
        Showing showing{.season = season.config.name, .schedule = season.fishRoutesDuringTime};
        const double start = Time::GameTime();
        // Fish may take up to 30 seconds past the total time to leave. A season that still has not
        // finished ends the loop here and fails the check below, rather than hanging the test.
        while (!season.finished && season.elapsedTime < season.totalTime + 30) {
            Step();
            std::map<std::string, int> senders;
            for (const KyFish& fish : Alive()) {
                if (fish.Object().Position().y == 0 && IsOnTable(fish)) ++senders[SenderOf(season.config, fish)];
            }
            const int count = std::accumulate(senders.begin(), senders.end(), 0,
                                              [](int sum, const auto& sender) { return sum + sender.second; });
            const double now = Time::GameTime() - start;
            if (count > 0 && showing.firstFishAt == 0) showing.firstFishAt = now;
            // One sample is taken per second, in the first frame that reaches it. With two samples
            // stored, the next waits until 2 seconds have passed, so an index equals its second as
            // long as frames are shorter than a second.
            if (now < season.totalTime && now >= showing.counts.size()) {
                showing.counts.push_back(count);
                showing.senders.push_back(std::move(senders));
            }
        }
        EXPECT_TRUE(season.finished);
        EXPECT_GT(showing.firstFishAt, 0);
        EXPECT_LE(showing.firstFishAt, 3);
        return showing;
    }

    // Names the thinnest second, what sent fewer fish then than it does in an average second, and what it started in
    // the seconds before.
    static void ExpectLively(const std::string& run, const Showing& showing) {
        // The table is still filling during the first ten seconds, so they are not judged. A
        // showing needs more seconds than that, since the average divides by those that are left.
        constexpr int kUnderWayAfter = 10;
        constexpr int kFewest = 15;
        constexpr int kAverage = 20;
        const std::span counts = std::span(showing.counts).subspan(kUnderWayAfter);
        // Whole-number division rounds down: 19.9 fish on average become 19 and miss the 20 that
        // are wanted.
        const int average = std::accumulate(counts.begin(), counts.end(), 0) / static_cast<int>(std::ssize(counts));
        // The offset turns a place in the shortened span back into a second of the season: a
        // minimum at place 4 is second 14. Of equal minima the earliest is taken.
        const auto thinnest = static_cast<int>(std::ranges::min_element(counts) - counts.begin()) + kUnderWayAfter;
        if (counts[thinnest - kUnderWayAfter] >= kFewest && average >= kAverage) return;

        std::map<std::string, double> usual;
        // Each sender's count is divided by the number of all judged seconds, including those in
        // which it had no fish. A sender with 30 fish in one second out of 60 averages 0.5.
        for (const auto& senders : std::span(showing.senders).subspan(kUnderWayAfter)) {
            for (const auto& [sender, count] : senders) usual[sender] += count / static_cast<double>(counts.size());
        }
        const auto now = [&](const std::string& sender) {
            const auto& senders = showing.senders[thinnest];
            return senders.contains(sender) ? senders.at(sender) : 0;
        };
        // The blame goes to the largest drop below a sender's own average, not to the smallest
        // count. One that averages 8 with 2 present falls short by 6, and outweighs one that
        // averages 3 with none.
        const auto shortfall = [&](const auto& sender) { return sender.second - now(sender.first); };
        const std::string thin = usual.empty() ? "Every sender" : std::ranges::max_element(usual, {}, shortfall)->first;
        // If no fish were seen at all, usual is empty and thin is not a key in it; usual[thin]
        // then adds the key and yields 0.
        std::string message = fmt::format(
            "{}: {} fish on the table in second {}, where at least {} are wanted, and {} in an average "
            "second, where {} are wanted.\n{} left it thin: {} of its fish were there, against {:.1f} in "
            "an average second.\nIn the seconds before it started:",
            run, counts[thinnest - kUnderWayAfter], thinnest, kFewest, average, kAverage, thin, now(thin), usual[thin]);
        // A block of a random schedule.
        constexpr int kLookBack = 12;
        bool isAnyAlone = false;
        for (const auto& [second, routeIDs] : showing.schedule) {
            // Both ends count: for a thinnest second of 20, the starts in seconds 8 to 20 are
            // listed.
            if (second > thinnest || second < thinnest - kLookBack) continue;
            for (const int id : routeIDs) {
                const std::string route = DescribeRoute(showing.season, id);
                // This depends on the wording of DescribeRoute, whose text for a route without a
                // formation ends in this word.
                isAnyAlone |= route.ends_with(" alone");
                message += fmt::format("\n  {}: {}", second, route);
            }
        }
        if (isAnyAlone) {
            message +=
                "\nA kind that only swims alone leaves a season thin: let it swim formations of ConfigFishGroup "
                "too, by the \"group\" of a route (step 4 of adding a fish in README.md).";
        }
        ADD_FAILURE() << message;
    }

    // Looks the route up in the season's own asset, as ids are unique within a season only. The
    // season must have an asset, since at() throws for an unknown name.
    static std::string DescribeRoute(const std::string& season, int id) {
        for (const KyRouteAsset& route : Routes().routesAssets.at(season).value().routes) {
            if (route.id != id) continue;
            const ConfigFishRecord* fish = ConfigManager::configFish->GetFishByID(route.fishID);
            // A formation id that is not in the table gives null, and the route is then described
            // as alone.
            const ConfigFishGroupRecord* group =
                route.isGroup ? ConfigManager::configFishGroup->GetFishGroupByID(route.fishGroupID) : nullptr;
            return fmt::format("route {}, {} {}", id, fish ? fish->name : "no fish",
                               group ? "in the formation " + group->name : "alone");
        }
        return fmt::format("route {}, which is not there", id);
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
    // Together with the total of one, this means that a match has a normal season and no special
    // one.
    EXPECT_EQ(Seasons().listNormalSeasonID.size(), 1u);
}

TEST_F(SeasonContent, NothingNamesWhatIsNotThere) {
    std::set<int> usedFormations;
    for (const ConfigSeasonRecord& season : AllSeasons()) {
        SCOPED_TRACE(season.name);
        std::set<int> ids;
        for (const KyRouteAsset& route : Routes().routesAssets.at(season.name).value().routes) {
            EXPECT_TRUE(ids.insert(route.id).second) << "two routes are numbered " << route.id;
            // An id can be present with a null prefab, so finding the key is not enough.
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
        // A random schedule draws kinds rather than routes, so such a season needs a route for
        // each kind.
        if (!season.randomRoutes) continue;
        for (const ConfigFishRecord& kind : *ConfigManager::configFish) {
            EXPECT_TRUE(Routes().fishRoutes.at(season.name).contains(kind.id)) << kind.name << " has no route";
        }
    }
    // The ids in use were checked against the prefabs above, so equal numbers mean that no
    // formation of the table is left without a route.
    EXPECT_EQ(std::ssize(usedFormations), ConfigManager::configFishGroup->Count());

    for (const ConfigFishRecord& kind : *ConfigManager::configFish) {
        const KyFish& fish = *KyFishManager::Instance().SpawnFish(kind.id);
        EXPECT_TRUE(fish.sprite->Sheet()->FindClip("swim") && fish.sprite->Sheet()->FindClip("dead")) << kind.name;
        // A sphere of radius 0 is a point: the collider has to cover the fish's own position.
        EXPECT_TRUE(fish.fastCollider->IsSphereOverlapped(fish.Object().Position(), 0)) << kind.name;
    }
}

// Gathers the kinds that can be sent: through the numbered designs online, through a season's own
// design, or through the groups of a random season. A kind with routes but no such way in would
// not be met in play.
TEST_F(SeasonContent, EveryKindSwimsInASeasonThatIsPlayed) {
    std::set<int> sent;
    for (const ConfigSeasonRecord& season : AllSeasons()) {
        const auto isIn = [&](const char* scene) { return season.scenes.find(scene) != std::string::npos; };
        std::vector<std::string> designs;
        if (isIn(KyScenes::Online)) {
            for (int number = 0; number < kMatchDesigns; ++number)
                designs.push_back(KyUtils::KY_PATH_ROUTE_ONLINE + std::to_string(number));
        }
        if (isIn(KyScenes::Single) || isIn(KyScenes::Multi)) {
            if (!season.randomRoutes) {
                designs.push_back(season.configRouteDesign);
            } else if (const auto indexed = Routes().fishRoutes.find(season.name);
                       indexed != Routes().fishRoutes.end()) {
                // What a random schedule draws from, as far as the season has routes for it.
                const auto& routes = indexed->second;
                for (const std::span<const int> group :
                     {std::span<const int>(KyRouteManager::GROUP1), std::span<const int>(KyRouteManager::GROUP2),
                      std::span<const int>(KyRouteManager::GROUP3)}) {
                    for (const int kind : group) {
                        if (routes.contains(kind)) sent.insert(kind);
                    }
                }
                if (routes.contains(KyRouteManager::GOLDEN_TURTLE_ID)) sent.insert(KyRouteManager::GOLDEN_TURTLE_ID);
            }
        }
        // A design holds route ids, and the same id may mean another fish in another season, so
        // the ids are resolved against the routes of this season.
        for (const std::string& design : designs) {
            SpawnSchedule schedule;
            KyRouteManager::GetFishRoutesDuringTime(design, schedule);
            std::set<int> started;
            for (const auto& [second, routeIDs] : schedule) started.insert(routeIDs.begin(), routeIDs.end());
            for (const KyRouteAsset& route : Routes().routesAssets.at(season.name).value().routes) {
                if (started.contains(route.id)) sent.insert(route.fishID);
            }
        }
    }
    for (const ConfigFishRecord& kind : *ConfigManager::configFish) {
        EXPECT_TRUE(sent.contains(kind.id))
            << kind.name << " (id " << kind.id
            << ") swims in no season that a player reaches. Step 5 of adding a fish: "
            << "put " << kind.id << " in GROUP1, GROUP2 or GROUP3 of src/gameplay/seasons/route_manager.h, where the "
            << "random seasons draw it, or start one of its routes in the design of a season (Config/Seasons/).";
    }
}

TEST_F(SeasonContent, EveryRouteIsSwumFromOutOfViewToOutOfViewUprightAndHeadFirst) {
    for (const ConfigSeasonRecord& record : AllSeasons()) {
        // The limit on jumps and the moments at which a fish is looked at both depend on the frame
        // length, so a slow and a fast rate are tried.
        for (const double rate : {24, 60}) {
            SCOPED_TRACE(testing::Message() << record.name << " at " << rate << " frames a second");
            framesPerSecond = rate;
            KyFishSeason& season = Begin(record);
            // The season's schedule is replaced by one that starts all of its routes in second 0,
            // so a single run covers them. It has to happen after Begin, which sets the season up,
            // and before the next step.
            season.fishRoutesDuringTime.clear();
            for (const auto& [id, route] : Routes().routes) season.fishRoutesDuringTime[0].push_back(id);

            Watcher watcher;
            while (season.elapsedTime < 45) {
                Step();
                // The look comes before the way out of the loop, so that fish which left in the
                // last step are judged too.
                watcher.Look(Alive());
                // The clock starts below zero, when the table may be empty because nothing has
                // started yet; an empty table means the end only after that.
                if (season.elapsedTime > 0 && Alive().IsEmpty()) break;
            }
            EXPECT_EQ(watcher.faults, std::set<std::string>());
            // The message is evaluated only on failure, when there is a fish left to name.
            EXPECT_TRUE(Alive().IsEmpty()) << (*Alive().begin()).route->Name() << " never ends";
        }
    }
}

TEST_F(SeasonContent, EverySeasonOpensAtOnceStaysLivelyAndEnds) {
    // Each step is then 0.05 seconds, which keeps long seasons quick to play and each sample
    // within a frame of its second.
    framesPerSecond = 20;
    for (const ConfigSeasonRecord& record : AllSeasons()) {
        // Each run has another time of day, and so another random schedule.
        for (int run = 0; run < (record.randomRoutes ? 5 : 1); ++run) {
            const std::string label = fmt::format("{}, run {}", record.name, run);
            SCOPED_TRACE(label);
            ExpectLively(label, PlayToTheEnd(Begin(record)));
        }
    }
}

TEST_F(SeasonContent, EveryMatchDesignFillsItsHundredSeconds) {
    framesPerSecond = 20;
    // Whole schedules are compared, so a design that repeats another one fails to be inserted
    // below.
    std::set<SpawnSchedule> designs;
    for (int number = 0; number < kMatchDesigns; ++number) {
        SCOPED_TRACE(testing::Message() << "design " << number);
        Open(KyScenes::Online);
        // The design has to be named before the season starts, as the schedule is read from the
        // season right afterwards.
        Seasons().SetSeasonOnlineName(KyUtils::KY_PATH_ROUTE_ONLINE + std::to_string(number));
        Seasons().SetSeasonStart();
        KyFishSeason& season = *Seasons().GetCurrentSeason();
        EXPECT_GE(season.totalTime, 100);
        EXPECT_TRUE(designs.insert(season.fishRoutesDuringTime).second);
        ExpectLively(fmt::format("design {} of {}", number, season.config.name), PlayToTheEnd(season));
    }
}

TEST_F(SeasonContent, PeersAtDifferentFrameRatesNumberTheSameFishAlike) {
    // A fish is known by its route and its place in the formation.
    using Roll = std::map<int, std::tuple<std::string, float, float, float>>;
    // Plays a match from the start at the given rate and notes each fish when it is first seen.
    const auto takeRoll = [this](double rate) {
        framesPerSecond = rate;
        Open(KyScenes::Online);
        Seasons().SetSeasonStart();
        Roll roll;
        while (!Seasons().GetCurrentSeason()->finished) {
            for (const KyFish& fish : Alive()) {
                if (roll.contains(fish.fishIdentify)) continue;
                // A fish on its own has no place in a formation, so zeros stand in for it. Places
                // are compared as exact floats, so they must not depend on how the frames fall.
                const Vec3 place = fish.groupID == -1 ? Vec3(0) : Vec3(Vec2(fish.posLocal), fish.heightSin);
                roll[fish.fishIdentify] = {fish.route->Name(), place.x, place.y, place.z};
            }
            Step();
        }
        return roll;
    };
    const Roll host = takeRoll(60);
    // Without a minimum, two matches that sent no fish at all would agree as well.
    EXPECT_GT(host.size(), 200u);
    // A frame at 7 a second lasts longer than eight of the host's, 23.7 does not divide a second
    // evenly, and 144 is finer than the host.
    for (const double rate : {7.0, 23.7, 144.0}) EXPECT_EQ(takeRoll(rate), host) << rate;
}

}  // namespace
}  // namespace sb::test
