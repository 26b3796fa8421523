#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/game_object.h"

namespace sb {

// A GROUP_LOOP formation is never spawned.
enum class FGType { GROUP_NORMAL, GROUP_LOOP, GROUP_ACTION };

// The formation's own class, then half, once and one and a half times the speed of the kind.
enum class FishSpeed { PARENT, MINIMUM, NORMAL, MAXIMUM };

enum class FGKindEvent { NONE = 0, VELOCITY = 1, STOP = 3, START = 4, LOSE = 5, CURVE = 6 };

// Something a member does once its progress along the route has passed `distanceEvent`.
struct FGCustomEvent {
    FGKindEvent fGKindEvent = FGKindEvent::NONE;
    float velocityChange = 1;  // VELOCITY: a factor of the speed the member began with
    float distanceEvent = 0;
    float heightSin = 0;  // CURVE: the weave that begins
    int loopSin = 0;
};

// A line of a designer's list of fish.
struct FGFishCollect {
    std::string fishName;
    bool isActive = false;
};

// One member's place in a formation. The object's local X is its lead along the route, its local Z its offset to the
// right.
class FGCustomNode final : public Component {
public:
    // To the right, then ahead.
    Vec3 GetPosition() const { return {Object().LocalPosition().z, Object().LocalPosition().x, 0}; }

    // The weave's amplitude, and its cycles over the whole route.
    float heightSin = 0;
    int loopSin = 2;
    // Seconds after the formation's start.
    float timeAppear = 0;
    FishSpeed fishSpeed = FishSpeed::PARENT;
    int countCustomEvent = 0;
    std::vector<FGCustomEvent> customEvent;
};

// A formation: fish of one kind that swim a route together, one for each node under this object.
class FGCustomInfo final : public Component {
public:
    std::vector<FGCustomNode*> GetNodes() const { return Object().GetAllInChildren<FGCustomNode>(); }

    FGType fgType = FGType::GROUP_NORMAL;
    // These two and the counts of events are a designer's notes; the game does not read them.
    float timeRespawn = 0;
    int loopCountRespawn = 1;
    FishSpeed baseSpeed = FishSpeed::NORMAL;
    // For the designer's preview.
    float sizeGizmos = 0.01f;
    Color colorGizmos{1, 0, 0.2f, 0.8f};
    Color colorLine{1, 1, 0.2f, 0.7f};
    bool isSimulation = false;
    int countCustomEvent = 0;
    // Every member's, ahead of its own.
    std::vector<FGCustomEvent> customEvent;
};

}  // namespace sb
