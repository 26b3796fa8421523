#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/render/material.h"
#include "gameplay/fish/fast_collider.h"
#include "gameplay/fish/formation.h"

namespace sb {

class AnimatedSprite;
class KyFishManager;
class KyFishSeason;
class KyRoute;
struct ConfigFishRecord;

enum class KyFishState { Swim, Dying, Dead };
enum class KyFishViewType { None, Sprite2D, Model3D };

// One target on the table. It swims a route, alone or as a member of a formation, until it leaves or is caught. Its
// right axis points back along its way, so a picture drawn facing -X swims head first.
class KyFish final : public Component {
public:
    static constexpr float FADE_TIME = 1;
    static constexpr float FLICK_TIME = 0.24f;

    // The next identity number of a kind. Peers name caught fish by these, so they must spawn in the same order.
    static int GetGenerateFishID(int fishType);
    static void ResetFishIDs() { FISH_ID.clear(); }

    // Begins a new life, out of sight until the next update. The record must outlive it.
    void Setup(const ConfigFishRecord& record, KyFishSeason* spawnedBy, KyRoute* path);
    // As member `index` of a formation; without such a member it swims alone.
    void SetupInGroup(const ConfigFishRecord& record, KyFishSeason* spawnedBy, KyRoute* path, int fishGroupID,
                      const FGCustomInfo* fishGroupInfo, int index);
    // The same for the member of that slot.
    void SetupInGroup(const ConfigFishRecord& record, KyFishSeason* spawnedBy, KyRoute* path, int fishGroupID,
                      const FGCustomInfo& fishGroupInfo, const FGCustomNode& node);

    // Flashes for `flickTime`.
    void OnBulletHit();
    // Runs `onComplete` at once, then fades out where it is.
    void Die(const std::function<void()>& onComplete = nullptr);
    void Despawn();

    // Within the table's bounds; never while it waits for its first place on the route.
    bool IsVisible() const;
    float PosX() const { return Object().Position().x; }
    float PosZ() const { return Object().Position().z; }
    void SetPosX(float x);
    void SetPosZ(float z);

    float GetSpeed(FishSpeed fishSpeed) const;
    // Where a member is at that share of the route, offset and weave included.
    Vec3 ComputeRoutePosition(float factor) const;
    // Fires the first event that is due, if any.
    bool CheckEvent();
    void ChangeEvent(const FGCustomEvent& event);

    void Awake() override;
    void Update() override;

    const ConfigFishRecord* configFish = nullptr;
    KyFishViewType viewType = KyFishViewType::None;
    Ref<KyRoute> route;
    Ref<KyFishSeason> season;
    Ref<KyFishManager> manager;
    Color hitColor = kRed;
    // Routes a second.
    float speed = 1;
    Ref<FastCollider> fastCollider;
    KyFishState state = KyFishState::Swim;
    // Progress along the route, from 0 to 1.
    float routeFactor = 0;
    // Seconds that its first stroke makes up for, having been spawned late.
    float headStart = 0;
    Ref<AnimatedSprite> sprite;
    // An effect that clings to the fish; its next life destroys it.
    Ref<GameObject> particle;
    int fishIdentify = 0;
    float fadeOutTime = 0;
    float flickTime = FLICK_TIME;

    // As a member of a formation. `groupID` is -1 for a fish that swims alone.
    int groupID = -1;
    // The speed it eases toward, began with, and has.
    float desSpeedDelay = 0.1f;
    float saveSpeed = 0.1f;
    float internalSpeed = 0.1f;
    // To the right of the route, then ahead along it.
    Vec3 posLocal{0};
    float heightSin = 0;
    int loopSin = 0;
    // The progress at which the weave began.
    float eventFactor = 0;
    // Those yet to fire.
    std::vector<FGCustomEvent> listEvent;
    // It stays where it is, while its progress counts on.
    bool isStop = false;

private:
    void Fade();
    void SwimAlone(float seconds);
    void SwimInGroup(float seconds);
    void EaseSpeed();
    void TurnToward(Vec3 direction);
    void FaceUpright(Quat heading);
    Routine Flash();

    // The last identity number given to each kind.
    static inline std::map<int, int> FISH_ID;

    // A model's own copy.
    SharedMaterial material_;
    RoutineHandle flash_;
};

}  // namespace sb
