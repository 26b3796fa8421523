/*
 * Takes a fish from setup along its route to its return to the manager. Setup clears what an
 * earlier life left and parks the fish out of sight, and Update then moves it by its state. A lone
 * fish follows the route itself, while a group member adds its offset, a weave, eased speed and
 * timed events. Die starts a fade that ends in Despawn, as reaching the route's end does. The
 * flash of a hit runs beside all this and changes only colours.
 */
#include "gameplay/fish/fish.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/config_records.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/mesh_renderer.h"
#include "framework/mathf_ex.h"
#include "gameplay/fish/fish_manager.h"
#include "gameplay/fish/route.h"
#include "gameplay/seasons/season.h"
#include "shell/system.h"

namespace sb {
namespace {

// Setup parks a fish here until it first moves, and IsVisible compares with this exact value.
constexpr Vec3 kOutOfSight{0, 1000, 0};

// A member steers for the point this share of the route ahead, by so many degrees a frame at most.
constexpr float kLookAhead = 0.05f;
constexpr float kMaxTurn = 45;

// A member ignores a small gap to its target speed, cuts a wide one short, and snaps the last of it.
constexpr float kIgnoredGap = 0.02f;
constexpr float kWideGap = 0.5f;
constexpr float kGapAfterCut = 0.3f;
constexpr float kEaseShare = 0.03f;
constexpr float kSnappedGap = 0.03f;
// Before this progress a change of speed takes hold at once.
constexpr float kRouteOpening = 0.1f;
constexpr float kLeastWeave = 0.1f;

// Rolls a level rotation over about its right axis, or back again.
Quat Flipped(Quat rotation) {
    // The pitch is replaced, not added to, so a rotation that is not level loses its own.
    const Vec3 angles = ToEuler(rotation);
    return FromEuler({180, angles.y, angles.z});
}

}  // namespace

int KyFish::GetGenerateFishID(int fishType) {
    // The first fish of type 1012 gets 12000 and the next 12001. try_emplace leaves an existing
    // entry alone, so the count goes on.
    const auto [last, isFirst] = FISH_ID.try_emplace(fishType, fishType % 1000 * 1000);
    return isFirst ? last->second : ++last->second;
}

void KyFish::Awake() {
    fastCollider = Object().Get<FastCollider>();
    sprite = Object().GetInChildren<AnimatedSprite>();
    viewType = sprite ? KyFishViewType::Sprite2D : KyFishViewType::Model3D;
    auto* renderer = sprite ? nullptr : Object().GetInChildren<MeshRenderer>();
    if (renderer && !renderer->materials.empty() && renderer->materials.front()) {
        // A copy of its own, or a flash on this fish would show on every other that shares the
        // material. material_ stays null for a sprite.
        material_ = renderer->materials.front() = std::make_shared<Material>(*renderer->materials.front());
    }
}

void KyFish::Setup(const ConfigFishRecord& record, KyFishSeason* spawnedBy, KyRoute* path) {
    if (particle) std::exchange(particle, nullptr)->Destroy();
    configFish = &record;
    // A new number at each setup, so a reused fish is not taken for the one it was before.
    fishIdentify = GetGenerateFishID(record.id);
    season = spawnedBy;
    route = path;
    routeFactor = 0;
    state = KyFishState::Swim;
    flickTime = FLICK_TIME;
    // -1 marks a fish that swims alone. SetupInGroup sets the real group afterwards.
    groupID = -1;
    isStop = false;
    eventFactor = 0;
    headStart = 0;
    Object().SetPosition(kOutOfSight);

    if (sprite) {
        const SpriteSheet::Clip* swim = sprite->Sheet() ? sprite->Sheet()->FindClip("swim") : nullptr;
        // A random first frame keeps fish that are set up together from beating in step.
        if (swim) sprite->Play(swim->name, Random::Shared().Next(swim->count));
        sprite->color = kWhite;
    } else if (material_) {
        material_->shader = Shader::RimLight;
        material_->color = kWhite;
        material_->SetColor(Material::kOutlineColor, kWhite);
    }
}

void KyFish::SetupInGroup(const ConfigFishRecord& record, KyFishSeason* spawnedBy, KyRoute* path, int fishGroupID,
                          const FGCustomInfo* fishGroupInfo, int index) {
    const std::vector<FGCustomNode*> nodes = fishGroupInfo ? fishGroupInfo->GetNodes() : std::vector<FGCustomNode*>();
    // Without a node for this index the fish is set up to swim alone. cmp_greater_equal compares
    // the signed index with the unsigned size correctly.
    if (index < 0 || std::cmp_greater_equal(index, nodes.size())) return Setup(record, spawnedBy, path);
    SetupInGroup(record, spawnedBy, path, fishGroupID, *fishGroupInfo, *nodes[index]);
}

void KyFish::SetupInGroup(const ConfigFishRecord& record, KyFishSeason* spawnedBy, KyRoute* path, int fishGroupID,
                          const FGCustomInfo& fishGroupInfo, const FGCustomNode& node) {
    // Has to come first, as it resets groupID and eventFactor.
    Setup(record, spawnedBy, path);
    groupID = fishGroupID;
    saveSpeed = GetSpeed(node.fishSpeed == FishSpeed::PARENT ? fishGroupInfo.baseSpeed : node.fishSpeed);
    // Both start equal, so nothing is eased until an event changes the target speed.
    desSpeedDelay = internalSpeed = saveSpeed;
    posLocal = node.GetPosition();
    loopSin = node.loopSin;
    heightSin = node.heightSin;
    // The group's events stand before the node's own, so they go first when both are due. The
    // assignment also drops events left from an earlier life.
    listEvent = fishGroupInfo.customEvent;
    listEvent.insert(listEvent.end(), node.customEvent.begin(), node.customEvent.end());
}

void KyFish::Update() {
    if (!route) return;
    if (state == KyFishState::Dying) {
        Fade();
    } else if (state == KyFishState::Swim) {
        // The head start is spent in the first swimming frame: 0.5 seconds and a frame of 0.016
        // move the fish by 0.516.
        const float seconds = Time::DeltaTime() + std::exchange(headStart, 0.0f);
        groupID == -1 ? SwimAlone(seconds) : SwimInGroup(seconds);
    }
}

void KyFish::Fade() {
    fadeOutTime += Time::DeltaTime();
    if (fadeOutTime > FADE_TIME) {
        state = KyFishState::Dead;
        Despawn();
    } else if (sprite) {
        // Only a sprite fades. A model stays as it is for the same time and is then despawned.
        sprite->color = kWhite.WithAlpha(1 - fadeOutTime);
    }
}

void KyFish::SwimAlone(float seconds) {
    // Speed is a share of the route per second, so 0.05 takes 20 seconds from end to end.
    routeFactor = Clamp01(routeFactor + seconds * speed);
    Object().SetPosition(route->GetPositionOnRoute(routeFactor));
    // The fish's right axis is turned to point backwards, so its left side leads.
    FaceUpright(FromToRotation(kRight, -MathfEx::GetForwardVector(route->GetOrientationOnRoute(routeFactor))));
    if (routeFactor >= 1) Despawn();
}

void KyFish::SwimInGroup(float seconds) {
    EaseSpeed();
    // Progress goes on counting while isStop holds the fish still, and events are checked before
    // the stop. Otherwise a later START could never come due.
    routeFactor += seconds * internalSpeed;
    // A speed that a damaged file made endless, then stopped, is no number: such a member could never arrive.
    if (std::isnan(routeFactor)) routeFactor = 1;
    CheckEvent();
    if (isStop) return;

    routeFactor = Clamp01(routeFactor);
    const float length = route->GetLength();
    // posLocal.y is a lead along the route in units of length: 2 on a route of 40 adds 0.05. The
    // end is judged by routeFactor alone, so a member with a lead waits at the end until its own
    // progress reaches 1.
    const float factor = Clamp01((length > 0 ? posLocal.y / length : 0) + routeFactor);
    const Vec3 position = ComputeRoutePosition(factor);
    Object().SetPosition(position);
    TurnToward(ComputeRoutePosition(factor + kLookAhead) - position);
    if (routeFactor >= 1) Despawn();
}

void KyFish::EaseSpeed() {
    const float gap = std::abs(internalSpeed - desSpeedDelay);
    if (gap <= kIgnoredGap) return;
    if (gap > kWideGap) {
        // Works per frame, not per second. From 2 toward 1, the speed is cut to 1.3, then loses 3%
        // of the gap each frame (1.291 next) until less than 0.03 is left.
        internalSpeed = desSpeedDelay + (internalSpeed > desSpeedDelay ? kGapAfterCut : -kGapAfterCut);
    } else {
        internalSpeed += (desSpeedDelay - internalSpeed) * kEaseShare;
    }
    if (std::abs(internalSpeed - desSpeedDelay) < kSnappedGap) internalSpeed = desSpeedDelay;
}

// The turn is made right side up, or the fish would tumble through the table.
void KyFish::TurnToward(Vec3 direction) {
    if (Normalized(direction) == Vec3(0)) return;
    Quat heading = Object().Rotation();
    // Undoes the mirroring of the last frame, which FaceUpright applies again after the turn if it
    // is still needed.
    if (MathfEx::GetUpVector(heading).y < 0) heading = Flipped(heading);
    // The quarter turn puts the left side in front, as in SwimAlone.
    FaceUpright(RotateTowards(heading, LookRotation(direction) * AngleAxis(90, kUp), kMaxTurn));
}

// A fish bound for the right of the screen is mirrored, where turning alone would show it belly up.
void KyFish::FaceUpright(Quat heading) {
    const Vec3 screenRight = manager ? manager->ScreenRight() : kRight;
    // The right axis points to the tail, so a negative product means that the fish heads for the
    // right of the screen.
    Object().SetRotation(glm::dot(MathfEx::GetRightVector(heading), screenRight) < 0 ? Flipped(heading) : heading);
}

float KyFish::GetSpeed(FishSpeed fishSpeed) const {
    switch (fishSpeed) {
        case FishSpeed::MINIMUM: return speed * 0.5f;
        case FishSpeed::MAXIMUM: return speed * 1.5f;
        default: return speed;
    }
}

Vec3 KyFish::ComputeRoutePosition(float factor) const {
    // loopSin is the number of full waves over a whole route, counted from eventFactor. With 2
    // waves from 0.5, the phase at 0.625 is a quarter wave, and the weave adds all of heightSin.
    const float phase = (factor - eventFactor) * static_cast<float>(loopSin) * 2 * kPi;
    const float offset = posLocal.x + heightSin * SinCosTable::Sin(phase);
    return route->GetPositionOnRoute(factor) + MathfEx::GetRightVector(route->GetOrientationOnRoute(factor)) * offset;
}

bool KyFish::CheckEvent() {
    const auto due =
        std::ranges::find_if(listEvent, [&](const FGCustomEvent& event) { return event.distanceEvent < routeFactor; });
    // At most one event is handled per frame, and those also due wait for the next ones.
    if (due == listEvent.end()) return false;
    ChangeEvent(*due);
    // Erased only after use, since `due` points into the list. This is what makes an event happen
    // once.
    listEvent.erase(due);
    return true;
}

void KyFish::ChangeEvent(const FGCustomEvent& event) {
    switch (event.fGKindEvent) {
        case FGKindEvent::VELOCITY:
            // Measured from saveSpeed, so changes do not build up: two events of 0.5 in a row
            // still give half speed, not a quarter.
            desSpeedDelay = saveSpeed * event.velocityChange;
            if (routeFactor < kRouteOpening) internalSpeed = desSpeedDelay;
            break;
        case FGKindEvent::STOP: isStop = true; break;
        case FGKindEvent::START: isStop = false; break;
        // Sends the fish off through the usual check for the route's end in SwimInGroup.
        case FGKindEvent::LOSE: routeFactor = 1; break;
        case FGKindEvent::CURVE:
            // A weave that is already noticeable is kept, and the event is used up all the same.
            if (heightSin >= kLeastWeave && loopSin != 0) break;
            heightSin = event.heightSin;
            loopSin = event.loopSin;
            eventFactor = routeFactor;
            break;
        case FGKindEvent::NONE: break;
    }
}

void KyFish::OnBulletHit() {
    // Stops a running flash first, so that two never set the colour in turn.
    flash_.Stop();
    flash_ = StartRoutine(Flash());
}

Routine KyFish::Flash() {
    if (sprite) {
        // The fade of a dying fish shows through the flash.
        const auto tint = [this](Color color) { sprite->color = color.WithAlpha(sprite->color.a); };
        const Color halfway = Lerp(kWhite, hitColor, 0.5f);
        for (const Color color : std::array{halfway, hitColor, halfway}) {
            // Three equal parts: a flickTime of 0.3 shows each colour for 0.1 seconds.
            tint(color);
            co_await Seconds(flickTime / 3);
        }
        tint(kWhite);
    } else if (material_) {
        material_->SetColor(Material::kOutlineColor, kRed);
        co_await Seconds(flickTime);
        material_->SetColor(Material::kOutlineColor, kWhite);
    }
    // Another flickTime lasts for one finished flash, then the default returns.
    flickTime = FLICK_TIME;
}

void KyFish::Die(const std::function<void()>& onComplete) {
    state = KyFishState::Dying;
    fadeOutTime = 0;
    // Called at once, before the fade begins, while the fish is still in place.
    if (onComplete) onComplete();
    if (sprite) sprite->Play("dead");
}

void KyFish::Despawn() {
    // Needs a manager, unlike FaceUpright, which can do without one.
    manager->CollectFish(*this);
}

bool KyFish::IsVisible() const {
    const Vec3 position = Object().Position();
    return position != kOutOfSight && KySystem::Instance().IsInBounds(position);
}

void KyFish::SetPosX(float x) {
    Object().SetPosition({x, Object().Position().y, PosZ()});
}

void KyFish::SetPosZ(float z) {
    Object().SetPosition({PosX(), Object().Position().y, z});
}

}  // namespace sb
