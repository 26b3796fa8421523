#pragma once

#include <array>

#include "engine/scene/game_object.h"

// Gold passes between seats in packs, dragged from a circle menu onto another seat's touch zone.
namespace sb {

class KyPlayerMultiController;
class Label;
class Sprite;
class UIShareGoldPacksMenu;

// One pack. Only one of the whole table is dragged at a time.
class UIGoldPackDragDropItem final : public Component {
public:
    // A pack that the seat cannot pay for is greyed out.
    void Setup(KyPlayerMultiController& player, UIShareGoldPacksMenu& container, int coinValue);
    KyPlayerMultiController* Player() const { return player_; }
    // Ends the drag without sharing anything.
    void ReturnToMenu();

    void OnPress(const Pointer& pointer, bool isPressed) override;
    void OnDrag(const Pointer& pointer) override;

    Ref<Sprite> sprite;
    Ref<Label> coinLabel;
    // Its place in a menu that has no store button.
    Vec3 simpleModePos{0};
    // Holds it while it is dragged: upright, one unit to a pixel, and in front of every seat.
    Ref<GameObject> dragDropRoot;

private:
    bool IsDragged() const;
    void PickUp();

    Ref<KyPlayerMultiController> player_;
    Ref<UIShareGoldPacksMenu> container_;
    Ref<GameObject> mParent_;
    Pose origPose_;
    int coinValue_ = 0;
};

// The gold half of a circle menu: its children "Pack0" to "Pack2" and, for the hosting seat, the store button.
class UIShareGoldPacksMenu final : public Component {
public:
    static constexpr std::size_t NUMBER_PACKS_PER_PAGE = 3;

    void Setup(KyPlayerMultiController& player);
    void Reload();
    void DisableAllColliders();

    void Awake() override;

    Ref<GameObject> btnBuyCoin;

private:
    Ref<KyPlayerMultiController> player_;
    std::array<Ref<UIGoldPackDragDropItem>, NUMBER_PACKS_PER_PAGE> packs_;
};

// Notes a pack that is dropped on a touch zone. The pack itself moves the gold.
class UIGoldPackDropReceiver final : public Component {
public:
    void OnDrop(GameObject& dropped) override;
};

}  // namespace sb
