/*
 * Runs one season: builds its routes, then sends fish along them second by second. OnSeasonStart
 * needs Setup beforehand; it spawns the routes, fills the schedule and starts KeepTime, which
 * calls Tick at a fixed interval. Tick moves the season's time on and starts what has come due,
 * either a single fish or a formation whose members follow in a routine of their own. The season
 * is finished once its time is up and no fish is active.
 */
#include "gameplay/seasons/season.h"

#include <algorithm>
#include <cmath>

#include "data/config_manager.h"
#include "engine/engine.h"
#include "gameplay/fish/fish_manager.h"
#include "gameplay/fish/route.h"
#include "gameplay/seasons/season_manager.h"
#include "meta/quests/quest_system.h"

namespace sb {
namespace {

constexpr float kToleratedDrift = 0.4f;

// A fish is alive from the moment it is taken, so none is taken that could not be set up.
template <class SetUp>
void Launch(int fishID, const KyRoute* route, double dueAt, SetUp setUp) {
    const ConfigFishRecord* record = route ? ConfigManager::configFish->GetFishByID(fishID) : nullptr;
    KyFish* fish = record ? KyFishManager::Instance().SpawnFish(fishID) : nullptr;
    if (!fish) return;
    setUp(*fish, *record);
    // After a stall it must be where the other machine of a LAN match has it.
    const FrameClock& clock = Engine::Get().clock;
    // A fish due at 10.0 and launched at 10.5 gets a head start of 0.5 seconds.
    if (clock.keepsUpWithRealTime) fish->headStart = static_cast<float>(clock.gameTime - dueAt);
}

}  // namespace

void KyFishSeason::Setup(KyFishSeasonManager& owner, const ConfigSeasonRecord& record) {
    manager = owner;
    config = record;
}

void KyFishSeason::OnSeasonStart() {
    routeRoot = GameObject::Create("routeRoot");
    routeRoot->SetParent(&Object());
    KyRouteManager::Instance().SpawnRoutes(*routeRoot, config);
    FillSchedule();

    totalTime = config.totalTime;
    elapsedTime = activeTime = -1;
    lastSecondTime = -1;
    finished = false;
    // A routine left from an earlier start would advance the same elapsedTime as the new one, and
    // the season would run too fast.
    clock_.Stop();
    clock_ = StartRoutine(KeepTime());
}

void KyFishSeason::OnSeasonEnd() {
    KyRouteManager::Instance().DespawnRoutes(routeRoot);
}

// Both players of a match must see the same fish, so there chance has no say.
void KyFishSeason::FillSchedule() {
    const bool isMatch = KyFishSeasonManager::IsMatchScene();
    // In a match without an online name the season's own table serves, even when randomRoutes is
    // set.
    if (isMatch && !manager->SeasonOnlineName().empty()) {
        KyRouteManager::GetFishRoutesDuringTime(manager->SeasonOnlineName(), fishRoutesDuringTime);
    } else if (isMatch || config.randomRoutes == 0) {
        KyRouteManager::GetFishRoutesDuringTime(config, fishRoutesDuringTime);
    } else {
        KyRouteManager::Instance().GenerateRoutesDuringTime(config, fishRoutesDuringTime);
    }
}

Routine KyFishSeason::KeepTime() {
    tickDueAt_ = Engine::Get().clock.gameTime;
    while (!finished) {
        co_await Seconds(SEASON_UPDATE_INTERVAL);
        // Adds the interval instead of reading the clock, so a late wake-up shows as a gap between
        // gameTime and tickDueAt_.
        tickDueAt_ += SEASON_UPDATE_INTERVAL;
        Tick();
    }
    fishRoutesDuringTime.clear();
}

void KyFishSeason::Tick() {
    elapsedTime += SEASON_UPDATE_INTERVAL;
    KyQuestSystem::Instance().IntervalUpdate(SEASON_UPDATE_INTERVAL);

    // The clock starts below zero; its magnitude lets the very first tick start second 0.
    if (std::abs(elapsedTime) - activeTime > 1) {
        // If the interval were 0.1, the first tick would compare 0.9 + 1 = 1.9 and start second 0;
        // second 1 would follow once the time had passed 1.
        activeTime = std::trunc(elapsedTime);
        const int second = static_cast<int>(elapsedTime);
        // Takes up after the last second played, so a jump forward by SyncTimeSpawn catches up on
        // the skipped seconds and a step back repeats none.
        for (auto due = fishRoutesDuringTime.upper_bound(lastSecondTime);
             due != fishRoutesDuringTime.end() && due->first <= second; ++due) {
            SpawnFisheRoutes(due->second);
        }
        lastSecondTime = second;
    }
    if (elapsedTime >= totalTime && KyFishManager::Instance().GetActiveFishes().IsEmpty()) finished = true;
}

// At 10.0, a time of 10.3 is ignored and one of 10.5 is taken over.
void KyFishSeason::SyncTimeSpawn(float time) {
    if (std::abs(elapsedTime - time) > kToleratedDrift) elapsedTime = time;
}

void KyFishSeason::SpawnFisheRoutes(std::span<const int> routeIDs) {
    for (const int id : routeIDs) {
        KyRoute* route = KyRouteManager::Instance().GetRoute(id);
        if (!route) continue;
        // SpawnRoute adds KyFishData to the object before it enters the route in the map, so a
        // route found there was given its data.
        const KyFishData& fishData = *route->Object().Get<KyFishData>();
        fishData.isGroup ? SpawnFishGroup(fishData, route) : SpawnFish(fishData, route);
    }
}

void KyFishSeason::SpawnFish(const KyFishData& fishData, KyRoute* route) {
    Launch(fishData.fishID, route, tickDueAt_,
           [&](KyFish& fish, const ConfigFishRecord& kind) { fish.Setup(kind, this, route); });
}

void KyFishSeason::SpawnFishGroup(const KyFishData& fishData, KyRoute* route) {
    const Ref<GameObject> formation = KyFishGroupManager::Instance().SpawnFishGroup(fishData.fishGroupID);
    if (formation) StartRoutine(SpawnFishInGroup(fishData.fishGroupID, formation, fishData.fishID, route));
}

Routine KyFishSeason::SpawnFishInGroup(int groupID, Ref<GameObject> formation, int fishID, Ref<KyRoute> route) {
    struct Member {
        float timeAppear;
        Ref<FGCustomNode> node;
    };
    const Ref<FGCustomInfo> info = formation->Get<FGCustomInfo>();
    std::vector<Member> members;
    // A GROUP_LOOP formation gets no members here and goes straight to being collected.
    if (info && info->fgType != FGType::GROUP_LOOP) {
        for (FGCustomNode* node : info->GetNodes()) members.push_back({node->timeAppear, node});
    }
    // Members due at once set out in the order of their slots.
    std::ranges::stable_sort(members, {}, &Member::timeAppear);

    // Kept apart because later ticks move tickDueAt_ on during the waits below.
    const double startedAt = tickDueAt_;
    float waited = 0;
    for (bool first = true; const Member& member : members) {
        if (std::exchange(first, false) || member.timeAppear > waited) {
            // Waits only for what is left: members at 0, 0.5, 0.5 and 2 wait 0, 0.5, not at all,
            // and 1.5.
            co_await Seconds(member.timeAppear - waited);
            waited = member.timeAppear;
        }
        // A finished season's routes go in the next frame, and would leave this member stranded.
        if (finished || !info || !member.node) break;
        Launch(fishID, route, startedAt + member.timeAppear, [&](KyFish& fish, const ConfigFishRecord& kind) {
            fish.SetupInGroup(kind, this, route, groupID, *info, *member.node);
        });
    }
    // Reached after a break too, so a formation that still exists is collected either way.
    if (formation) KyFishGroupManager::Instance().CollectFishGroup(*formation);
}

}  // namespace sb
