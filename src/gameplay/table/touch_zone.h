#pragma once

#include "engine/math/color.h"
#include "framework/singleton.h"

namespace sb {

class KyPlayerMultiController;
class Sprite;

// A seat's part of the screen. It shows faintly when the seat has been idle, and turns to gold, and takes drops with
// the sphere collider on its object, while another seat drags a gold pack.
class UITouchZone final : public Component {
public:
    static constexpr float NOTIFY_WAITING_TIME = 5;

    void Show();
    void Hide() { Object().SetActiveRecursively(false); }
    void Reset();

    // The idle hint: starts the wait for it, takes it away, shows it.
    void CheckNotify();
    void StopNotify();
    void Notify();

    void StartSharingCoin();
    // Blinks under a dragged pack.
    void Flick();
    void StopFlick();

    Ref<KyPlayerMultiController> player;
    Ref<Sprite> background;
    Color normalColor{1, 1, 1, 0.1f};
    Color sharingCoinColor{1, 0.87f, 0.34f, 1};

private:
    Routine Blink();
    bool IsDropTarget() const;
    void Settle(float alpha);

    bool isFlicking_ = false;
};

// All the table's touch zones.
class KyTouchZoneManager final : public SingletonMono<KyTouchZoneManager> {
public:
    // Also makes each seat's own collider as large as a zone looks.
    void Init();
    void Reset();
    // Makes drop targets of the other taken seats.
    void EnableColliders(const KyPlayerMultiController& player);
    // Given the object under the dragging finger, or null.
    void CheckHover(const GameObject* hovered);

private:
    std::vector<Ref<UITouchZone>> touchZones_;
    Ref<UITouchZone> zoneHover_;
};

}  // namespace sb
