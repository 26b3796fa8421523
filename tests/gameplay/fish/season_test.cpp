// The season clock, the schedules and the order of seasons, on small tables of the tests' own.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "gameplay/fish/route.h"
#include "sea_fixture.h"
#include "support/sandbox.h"

namespace sb::test {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Replaces the formations and the routes of the season Calm with a handful whose outcome can be
// worked out by hand. Tests refer to the routes by number: 1 swims alone, 2 to 4 swim formations 1
// to 3, 5 names a formation that is not in the table, and 6 names fish 99.
class SeasonRules : public SeaTest {
protected:
    SeasonRules() {
        Write("Config/ConfigFishGroup.tsv", "-\n1\tstraggler\t1\n2\tloop\t1\n3\tfaulty\t1\n");
        Write("Prefabs/FishGroup/straggler.json", R"({"slots": [{}, {"delay": 20}]})");
        Write("Prefabs/FishGroup/loop.json", R"({"type": "loop", "slots": [{}]})");
        Write("Prefabs/FishGroup/faulty.json", R"({"slots": [{}]})");
        Write("ScriptableObjects/Routes/Calm.json", R"({"routes": [
            {"id": 1, "fish": 1, "nodes": [[20, 0], [-20, 0]]},
            {"id": 2, "fish": 1, "group": 1, "nodes": [[20, 0], [-20, 0]]},
            {"id": 3, "fish": 1, "group": 2, "nodes": [[20, 0], [-20, 0]]},
            {"id": 4, "fish": 1, "group": 3, "nodes": [[20, 0], [-20, 0]]},
            {"id": 5, "fish": 2, "group": 77, "nodes": [[20, 0], [-20, 0]]},
            {"id": 6, "fish": 99, "nodes": [[20, 0], [-20, 0]]}]})");
    }

    // Takes effect at the next load of the file. What has already been read stays as it was.
    void Write(const std::string& file, std::string text) { devices.files.overrides[file] = std::move(text); }

    // The only season there is, with these rows for its design.
    KyFishSeason& PlayDesign(const std::string& rows, int totalTime = 10) {
        // The table has to be written before Open, which reads it, and it names Config/Design as
        // the season's design.
        Write("Config/ConfigSeason.tsv", fmt::format("-\n1\tCalm\t{}\t0\tDesign\tSeastormSingle\n", totalTime));
        Write("Config/Design.tsv", "-\n" + rows);
        Open();
        return Play("Calm");
    }
};

TEST_F(SeasonRules, EachSecondsRoutesStartOnTheirTick) {
    // Nine rows give eight fish. Fractions are dropped, so 3.9 starts in second 3, and 5.5 falls
    // in second 5, where its single fish replaces the two listed before. Second 0 starts on tick
    // 1, while the clock is still below zero, and second 1 ten ticks later.
    PlayDesign("0\t1\n1\t1\n2\t1\n3.9\t1\n4\t1\n5\t1;1\n5.5\t1\n6\t1\n7\t1\n");
    std::vector<int> ticks;
    for (int tick = 1; tick <= 45; ++tick) {
        Wait(0.2);
        // Growing the list fills the new places with the current tick and keeps the old ones, so
        // each fish is recorded with the tick it came on. No fish may leave within these nine
        // seconds, or the list would shrink.
        ticks.resize(Alive().Count(), tick);
    }
    EXPECT_THAT(ticks, ElementsAre(1, 11, 16, 20, 25, 31, 36, 41));
}

TEST_F(SeasonRules, AJumpAheadCatchesUpAndAJumpBackRepeatsNothing) {
    KyFishSeason& season = PlayDesign("0\t1\n2\t1\n3\t1\n5\t1\n");
    season.SyncTimeSpawn(-0.7f);
    EXPECT_EQ(season.elapsedTime, -1);
    // Seconds 0, 2 and 3 have been passed over by the jump, and their three fish come together at
    // the next update.
    season.SyncTimeSpawn(3.5f);
    Wait(0.2);
    EXPECT_EQ(Alive().Count(), 3);
    season.SyncTimeSpawn(1);
    // The clock runs from 1 to about 4.8 and passes seconds 2 and 3 again without sending their
    // fish twice. The 0.6 seconds after that carry it past 5, whose fish is new.
    Wait(3.8);
    EXPECT_EQ(Alive().Count(), 3);
    Wait(0.6);
    EXPECT_EQ(Alive().Count(), 4);
}

TEST_F(SeasonRules, ASeasonWaitsForItsLastFishAndTheNextNumbersAfresh) {
    const KyFishSeason& season = PlayDesign("0\t1;1\n", 2);
    const Ref<KyRoute> route = Routes().GetRoute(1);
    EXPECT_EQ(route->Name(), "001_fish_sardine");
    // The season's two seconds are long over by now, but it cannot end while its fish are on the
    // table.
    Wait(5);
    for (KyFish& fish : Alive()) fish.Die();
    Wait(0.9);
    EXPECT_GT(season.elapsedTime, 4);
    Wait(0.6);
    // The reference now shows the clock of the next run, which has begun below zero. The fish of
    // its second 0 are already out.
    EXPECT_LT(season.elapsedTime, 0);
    // The reference held here does not keep the route alive: it turns false once the season's
    // routes are dropped.
    EXPECT_FALSE(route);
    // Numbering starts at 1000 again. The sum is compared because the order of the two fish in the
    // set does not matter.
    EXPECT_EQ((*Alive().begin()).fishIdentify + (*++Alive().begin()).fishIdentify, 1000 + 1001);
}

TEST_F(SeasonRules, AMemberDueAfterItsSeasonIsNeverTakenAndItsFormationGoesBack) {
    PlayDesign("0\t2\n", 2);
    // The season under way already has its schedule. The emptied design applies to the next run,
    // whose fish would otherwise be on the table at the end.
    Write("Config/Design.tsv", "-\n");
    const Pool& formations = *KyFishGroupManager::Instance().fishGroupPool;
    Wait(20);
    // The formation is still out, waiting for its slot with a delay of 20 seconds, although the
    // season of 2 seconds is over. A second later it has been given back without a fish.
    EXPECT_TRUE(formations.Object().GetInChildren<FGCustomInfo>());
    Wait(1);
    EXPECT_TRUE(Alive().IsEmpty());
    EXPECT_FALSE(formations.Object().GetInChildren<FGCustomInfo>());
}

TEST_F(SeasonRules, WhatIsMissingOrFaultyIsSkippedAndTheSeasonGoesOn) {
    expectsMissingAssets = true;
    Write("Prefabs/FishGroup/faulty.json", R"({"slots": [{"speed": "brisk"}]})");
    devices.files.overrides["Prefabs/Fish/fish_sardine.json"] = std::nullopt;
    // Each route before the last fails in its own way: no such route, no prefab for its fish, a
    // loop, a faulty formation, an unknown fish. Route 5 comes last, so its fish shows that none
    // of them stopped the list. Its formation 77 is unknown, so it swims alone, with a groupID of
    // -1.
    PlayDesign("0\t42;1;2;3;4;6;5\n");
    Wait(1);
    ASSERT_EQ(Alive().Count(), 1);
    EXPECT_EQ((*Alive().begin()).groupID, -1);
    EXPECT_EQ(Logged("unknown word \"brisk\""), 1);
    EXPECT_EQ(Logged("unknown fish 99"), 1);

    // One route without fish and nodes makes the whole file unusable. The season then has nothing
    // to send, and still has to end and give way to the next.
    Write("ScriptableObjects/Routes/Calm.json", R"({"routes": [{"id": 1}]})");
    const KyFishSeason& season = PlayDesign("0\t1\n", 1);
    EXPECT_EQ(Logged("is not a list of routes"), 1);
    Wait(2.5);
    EXPECT_LT(season.elapsedTime, 0);
}

// A damaged file may hold a number past what the field counts in: what holds it is named in the log and left out.
TEST_F(SeasonRules, NumbersPastTheirRangeLeaveOutWhatHoldsThem) {
    expectsMissingAssets = true;
    const struct {
        const char* file;
        const char* content;
        const char* logged;
    } cases[] = {
        {"Prefabs/FishGroup/straggler.json", R"({"slots": [{"cycles": 1e30}]})",
         "Prefabs/FishGroup/straggler.json is left out: a number is out of range"},
        {"Prefabs/FishGroup/straggler.json",
         R"({"slots": [{"events": [{"do": "curve", "at": 0.5, "cycles": -1e30}]}]})",
         "Prefabs/FishGroup/straggler.json is left out: a number is out of range"},
        {"ScriptableObjects/Routes/Calm.json",
         R"({"routes": [{"id": 1, "fish": 1, "nodes": [[20, 0], [-20, 0]]},
                        {"id": 2, "fish": 1e30, "nodes": [[20, 0], [-20, 0]]},
                        {"id": 3e30, "fish": 1, "nodes": [[20, 0], [-20, 0]]},
                        {"id": 4, "fish": 1, "group": -1e30, "nodes": [[20, 0], [-20, 0]]}]})",
         "route 2 is left out: a number is out of range"},
    };
    for (const auto& c : cases) {
        // Overrides stay in place from case to case, but the log is emptied so that a count of one
        // belongs to the present case.
        log.clear();
        Write(c.file, c.content);
        PlayDesign("0\t1;2;3;4\n");
        Wait(1);
        EXPECT_EQ(Logged(c.logged), 1) << c.file;
    }
}

// A row of a design later than any season could reach is named in the log and left out; the others play.
TEST_F(SeasonRules, ARowOfADesignPastAnySeasonsEndIsLeftOut) {
    // 3e38 is still a finite float, the largest being about 3.4e38, yet far too big for a whole
    // second. The negative row must not start a fish either, so the one from second 0 is all there
    // is.
    PlayDesign("0\t1\n3e38\t1\n-3e38\t1\n");
    Wait(1);
    EXPECT_EQ(Alive().Count(), 1);
    EXPECT_EQ(Logged("Config/Design: the row at 3e+38 seconds is left out"), 1);
}

// A fish as fast as a float holds, in a fast formation that then stops it, has a speed of no number: it leaves at once,
// rather than staying on the table for good and keeping its season from ending.
TEST_F(SeasonRules, AMemberWhoseSpeedIsNoNumberLeaves) {
    // The formation's faster pace takes 3e38 past the largest float, to infinity, and the velocity
    // event multiplies that by 0, which gives NaN.
    Write(
        "Prefabs/Fish/fish_sardine.json",
        R"({"sprite": "fish_sardine", "speed": 3e38, "capsules": [{"name": "body", "first": [-0.4, 0], "last": [0.4, 0],
              "radius": 0.2}]})");
    Write("Prefabs/FishGroup/straggler.json",
          R"({"speed": "fast", "slots": [{"events": [{"do": "velocity", "at": 0, "factor": 0}]}]})");
    const KyFishSeason& season = PlayDesign("0\t2\n", 1);
    Wait(0.3);
    // Drawing is part of the test: frames have to be drawn, too, after such a speed has come up.
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        engine->Draw();
    }
    EXPECT_TRUE(Alive().IsEmpty());
    Wait(2);
    EXPECT_LT(season.elapsedTime, 0) << "the season has not ended";
}

// The members of a formation set out by their delays, those due together in the order of their slots. One of more slots
// than a table can show is left out whole, rather than stall the frame it comes in.
TEST_F(SeasonRules, MembersSetOutByTheirDelaysAndAFormationTooLargeToShowIsLeftOut) {
    expectsMissingAssets = true;
    // Builds a formation of empty slots, at least one: slots(3) holds "{}, {}, {}". The doubled
    // braces are how fmt writes a literal one.
    const auto slots = [](int count) {
        std::string list = "{}";
        for (int slot = 1; slot < count; ++slot) list += ", {}";
        return fmt::format(R"({{"slots": [{}]}})", list);
    };
    // The values of right, 1 to 4, serve as labels to recognise the slots by. Slots 2 and 4 have
    // no delay and set out first, then slot 3, then slot 1.
    Write("Prefabs/FishGroup/straggler.json",
          R"({"slots": [{"delay": 0.85, "right": 1}, {"right": 2}, {"delay": 0.55, "right": 3}, {"right": 4}]})");
    // One formation is exactly at the limit and the other one past it. The loop file loses its
    // type here, so its size is the one reason left to refuse it.
    Write("Prefabs/FishGroup/faulty.json", slots(256));
    Write("Prefabs/FishGroup/loop.json", slots(257));
    Write("Config/ConfigFishGroup.tsv", "-\n1\tstraggler\t1\n2\tloop\t1\n3\tfaulty\t1\n");
    PlayDesign("0\t2;3;4\n");
    std::vector<std::vector<float>> setOut;
    for (int step = 0; step < 4; ++step) {
        Wait(0.3);
        std::vector<std::pair<int, float>> members;
        for (const KyFish& fish : Alive()) {
            // The slots of the large formation have no sideways offset, so this picks out the four
            // labelled fish.
            if (fish.posLocal.x != 0) members.emplace_back(fish.fishIdentify, fish.posLocal.x);
        }
        // Identities are numbered in the order of setting out, so sorting by them restores that
        // order whatever the order of the set.
        std::ranges::sort(members);
        setOut.emplace_back();
        for (const auto& [identity, right] : members) setOut.back().push_back(right);
    }
    EXPECT_THAT(setOut,
                ElementsAre(ElementsAre(2, 4), ElementsAre(2, 4), ElementsAre(2, 4, 3), ElementsAre(2, 4, 3, 1)));
    // Four labelled fish and the 256 of the formation at the limit; none of the 257 came in.
    EXPECT_EQ(Alive().Count(), 4 + 256);
    EXPECT_EQ(
        Logged("Prefabs/FishGroup/loop.json is left out: it has 257 slots, more than the 256 that a table can show"),
        1);
}

TEST_F(SeasonRules, ALoopFormationSpawnsNothing) {
    // Route 3 swims formation 2, the one whose type is loop.
    PlayDesign("0\t3\n");
    Wait(1);
    EXPECT_TRUE(Alive().IsEmpty());
}

TEST_F(SeasonRules, TheGateOpensThenNormalAndSpecialAlternateExceptInAMatch) {
    // Elsewhere belongs to the multi scene alone, so it must not turn up in either order below.
    // The seasons last one second and have no routes, so no fish delays their end.
    Write("Config/ConfigSeason.tsv",
          "-\n1\tElsewhere\t1\t0\tDesign\tSeastormMulti\n100\tCalm\t1\t0\tDesign\tSeastormSingle,SeastormOnline\n"
          "101\tStorm\t1\t0\tDesign\tSeastormSingle,SeastormOnline\n");
    Write("Config/Design.tsv", "-\n");
    for (const char* name : {"Elsewhere", "Storm"}) {
        Write(fmt::format("ScriptableObjects/Routes/{}.json", name), R"({"routes": []})");
    }
    const auto orderIn = [this](const char* scene) {
        Open(scene);
        KyFishSeasonManager& manager = Seasons();
        manager.StartSeason();
        // After 0.9 seconds the gate is still opening and there is no season; at 2 seconds the
        // first one is under way.
        Wait(0.9);
        EXPECT_FALSE(manager.GetCurrentSeason());
        Wait(1.1);
        std::vector<std::string> names;
        // A season starts below zero and lasts one second, about two in all. Waiting 2.1 seconds
        // between looks therefore finds the next one each time.
        for (; names.size() < 4; Wait(2.1)) names.push_back(manager.GetCurrentSeason()->Name());
        return names;
    };
    EXPECT_THAT(orderIn(KyScenes::Single), ElementsAre("Calm", "Storm", "Calm", "Storm"));
    EXPECT_THAT(orderIn(KyScenes::Online), testing::Each("Calm"));
}

TEST_F(SeasonRules, RandomSchedulesFollowTheBlockAndEveryThirdHasAGoldenTurtle) {
    KyRouteManager& routes = Routes();
    const ConfigSeasonRecord season{.name = "Any", .totalTime = 30};
    for (const std::span<const int> group : {std::span<const int>(routes.GROUP1), std::span<const int>(routes.GROUP2),
                                             std::span<const int>(routes.GROUP3)}) {
        // Each kind gets a single route with the kind's own number, so the ids in a schedule can
        // be read as kinds.
        for (const int kind : group) routes.fishRoutes[season.name][kind] = {kind};
    }
    routes.fishRoutes[season.name][KyRouteManager::GOLDEN_TURTLE_ID] = {KyRouteManager::GOLDEN_TURTLE_ID};

    for (int run = 1; run <= 6; ++run) {
        SpawnSchedule schedule;
        routes.GenerateRoutesDuringTime(season, schedule);
        std::size_t turtles = 0;
        std::string pattern;
        for (auto& entry : schedule) {
            std::vector<int>& kinds = entry.second;
            // The turtle is taken out first, because it may share a second with another fish and
            // would spoil the check for exactly one kind.
            turtles += std::erase(kinds, KyRouteManager::GOLDEN_TURTLE_ID);
            const auto isFrom = [&](const auto& group) {
                return kinds.size() == 1 && std::ranges::count(group, kinds[0]);
            };
            pattern += isFrom(routes.GROUP1) ? '1' : isFrom(routes.GROUP2) ? '2' : isFrom(routes.GROUP3) ? '3' : '-';
        }
        // A block lasts twelve seconds: three from the first group, a pause, four from the second,
        // a pause, two from the third, a pause. Thirty seconds hold two whole blocks, so there are
        // 24 entries, and the pauses have entries too.
        EXPECT_EQ(pattern, "111-2222-33-111-2222-33-");
        // The count of schedules carries over from call to call, so runs 3 and 6 have one turtle
        // and the others none.
        EXPECT_EQ(turtles, run % 3 == 0);
    }

    SpawnSchedule schedule;
    routes.GenerateRoutesDuringTime({.name = "Bare", .totalTime = 12}, schedule);
    EXPECT_THAT(schedule, testing::Each(Pair(testing::_, testing::IsEmpty())));
    // One block draws 3 + 4 + 2 = 9 fish, and each draw without a route is logged. This is the
    // seventh schedule, so no turtle adds to the count.
    EXPECT_EQ(Logged("has no route for fish"), 9);
}

// A damaged table may make a season last longer than anyone plays: its random schedule is drawn for a day at most,
// rather than taking the memory of a second for each of them up front.
TEST_F(SeasonRules, ARandomScheduleCoversADayAtMost) {
    KyRouteManager& routes = Routes();
    // The first value would still fit a 32-bit integer, the second is far beyond one; both have to
    // end at the same limit.
    for (const float seconds : {1e9f, 3e38f}) {
        SpawnSchedule schedule;
        routes.GenerateRoutesDuringTime({.name = "Endless", .totalTime = seconds}, schedule);
        // A day of 86400 seconds is exactly 7200 blocks of twelve, so the limit does not cut a
        // block short.
        EXPECT_EQ(schedule.size(), 24 * 60 * 60) << seconds;
    }
}

TEST_F(SeasonRules, AScheduleIsExportedAsADesignTable) {
    const TempFolder folder;
    const std::filesystem::path before = std::filesystem::current_path();
    // The export goes to a relative name, so the test works from a temporary folder. The file is
    // opened before the change back, as the name would not be found afterwards, while the open
    // stream stays readable.
    std::filesystem::current_path(folder.Path());
    KyRouteManager::ExportToFile({{0, {4, 12}}, {3, {}}});
    std::ifstream file("ConfigRouteDesign.txt");
    std::filesystem::current_path(before);
    // A second without routes keeps its row, with nothing after the tab.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "time\trouteID\n0\t4;12\n3\t\n");
}

}  // namespace
}  // namespace sb::test
