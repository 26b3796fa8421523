#pragma once

#include <span>

#include "data/config_records.h"
#include "gameplay/seasons/route_manager.h"

namespace sb {

class FGCustomInfo;
class KyFishData;
class KyFishSeasonManager;

// A timed wave of fish. It starts the routes of its schedule second by second, and is finished once its time is up and
// the last fish has gone. Its clock and spawns keep exact time and order at any frame rate.
class KyFishSeason : public Component {
public:
    static constexpr float SEASON_UPDATE_INTERVAL = 0.2f;

    void Setup(KyFishSeasonManager& owner, const ConfigSeasonRecord& record);

    virtual void OnSeasonStart();
    virtual void OnSeasonUpdate() {}
    virtual void OnSeasonEnd();

    // Takes another player's season time, if the two clocks have drifted apart.
    void SyncTimeSpawn(float time);

    void SpawnFisheRoutes(std::span<const int> routeIDs);
    void SpawnFish(const KyFishData& fishData, KyRoute* route);
    void SpawnFishGroup(const KyFishData& fishData, KyRoute* route);
    // Its members in the order of their delays, one routine for them all, and then the formation back to its pool.
    Routine SpawnFishInGroup(int groupID, Ref<GameObject> formation, int fishID, Ref<KyRoute> route);

    Ref<KyFishSeasonManager> manager;
    ConfigSeasonRecord config;
    bool finished = false;
    SpawnSchedule fishRoutesDuringTime;
    float totalTime = 0;
    // The season's clock, in seconds.
    float elapsedTime = -1;
    // The whole second, and the schedule's key, last handled.
    float activeTime = -1;
    int lastSecondTime = -1;
    Ref<GameObject> routeRoot;

private:
    void FillSchedule();
    Routine KeepTime();
    void Tick();

    RoutineHandle clock_;
    // The game time at which the latest tick was due.
    double tickDueAt_ = 0;
};

}  // namespace sb
