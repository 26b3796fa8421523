#pragma once

#include <map>
#include <vector>

#include "engine/input/input.h"

namespace sb {

class Collider;
class KyPlayerController;

// Binds each finger that goes down on a seat's area to that seat until it lifts. The collider on its own object is the
// plane on which a bound finger may move.
class KyInputController final : public Component {
public:
    void Awake() override;
    void Start() override;

    void OnFingerDown(const Finger& finger);
    void OnFingerUp(const Finger& finger);
    void OnFingerMove(const Finger& finger);

    // Frees the fingers that hold a seat, without telling it.
    void Release(const KyPlayerController& seat);

    // The point at the camera's height that lies over a point of the screen.
    Vec3 GetRayOrigin(Vec2 screenPos) const;

private:
    // Returns the seat that the finger held, or null.
    KyPlayerController* Unbind(const Finger& finger);

    std::map<int, Ref<KyPlayerController>> mapFingerToPlayers_;
    std::vector<Ref<KyPlayerController>> playerControllers_;
    Ref<Collider> collider_;
    float camPosY_ = 0;
};

}  // namespace sb
