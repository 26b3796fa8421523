/*
 * Lets a seat drag a gold pack onto another seat's touch zone. A press picks the pack up, moves
 * follow the pointer, and the release offers the gold to the table's ShareCoin and returns the
 * pack to its menu whether or not anything was shared. The table's sharingCoinObj marks the pack
 * being held, and is what keeps a second one from being picked up.
 */
#include "gameplay/table/gold_packs.h"

#include "engine/core/log.h"
#include "engine/input/pointer_router.h"
#include "engine/physics/collider.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "gameplay/table/multi_player_manager.h"
#include "gameplay/table/player_multi_controller.h"
#include "gameplay/table/touch_zone.h"
#include "ui/dialogs/ui_helper.h"

namespace sb {

// Runs again at each Reload, and so also switches the colliders back on after a drag, but only for
// packs the seat can pay. Gold equal to the pack's value is enough.
void UIGoldPackDragDropItem::Setup(KyPlayerMultiController& player, UIShareGoldPacksMenu& container, int coinValue) {
    player_ = player;
    container_ = container;
    coinValue_ = coinValue;
    const bool canPay = player.Gold() >= coinValue;
    Object().Get<Collider>()->SetEnabled(canPay);
    sprite->SetSprite(canPay ? "multi_coinpack" : "multi_coinpack_dis");
    coinLabel->SetText(std::to_string(coinValue));
}

bool UIGoldPackDragDropItem::IsDragged() const {
    return KyMultiPlayerManager::Instance().sharingCoinObj == &Object();
}

void UIGoldPackDragDropItem::OnPress(const Pointer& pointer, bool isPressed) {
    KyMultiPlayerManager& table = KyMultiPlayerManager::Instance();
    if (isPressed) {
        if (!table.sharingCoinObj && player_->isActive) PickUp();
    } else if (IsDragged()) {
        // Sharing comes before the return because it needs the position where the pack was let go.
        // The pack is still marked as held meanwhile, so SetGold does not reload the menu halfway;
        // ReturnToMenu does it afterwards.
        table.ShareCoin(*player_, pointer.hovered, Object().Position(), coinValue_);
        ReturnToMenu();
    }
}

void UIGoldPackDragDropItem::OnDrag(const Pointer& pointer) {
    if (!IsDragged()) return;
    Object().SetLocalPosition(Object().LocalPosition() + Vec3(pointer.delta, 0));
    KyTouchZoneManager::Instance().CheckHover(pointer.hovered);
}

void UIGoldPackDragDropItem::PickUp() {
    KyMultiPlayerManager::Instance().sharingCoinObj = Object();
    container_->DisableAllColliders();
    KyTouchZoneManager::Instance().EnableColliders(*player_);
    // The parent and pose are read before the pack changes parent, as ReturnToMenu needs those it
    // had in the menu.
    mParent_ = Object().Parent();
    origPose_ = Object().LocalPose();
    Object().SetParent(dragDropRoot);
    Object().SetLocalPosition({Vec2(Object().LocalPosition()), 0});
}

// Puts back the saved position and scale; the rotation is reset by Reload. The mark of the held
// pack is cleared last, once the menu and the touch zones are back in order.
void UIGoldPackDragDropItem::ReturnToMenu() {
    Object().SetParent(mParent_, GameObject::Keep::Local);
    Object().SetLocalPosition(origPose_.position).SetLocalScale(origPose_.scale);
    container_->Reload();
    KyTouchZoneManager::Instance().Reset();
    KyMultiPlayerManager::Instance().sharingCoinObj = nullptr;
}

void UIShareGoldPacksMenu::Awake() {
    for (std::size_t i = 0; i < packs_.size(); ++i) {
        packs_[i] = Object().FindChild("Pack" + std::to_string(i))->Get<UIGoldPackDragDropItem>();
    }
}

void UIShareGoldPacksMenu::Setup(KyPlayerMultiController& player) {
    player_ = player;
    // Other seats have no store button, so their packs move to the places laid out for a menu
    // without one.
    if (!player.isHostingPlayer) {
        for (const auto& pack : packs_) pack->Object().SetLocalPosition(pack->simpleModePos);
        btnBuyCoin->SetActive(false);
    }
    Reload();
}

// Needs Setup to have run, since it reads the seat's gold through player_.
void UIShareGoldPacksMenu::Reload() {
    for (std::size_t i = 0; i < packs_.size(); ++i) {
        packs_[i]->Object().SetLocalRotation(kNoRotation);
        packs_[i]->Setup(*player_, *this, KyGameConstant::GOLD_SHARE[i]);
    }
}

void UIShareGoldPacksMenu::DisableAllColliders() {
    for (const auto& pack : packs_) UIHelper::DisableCollider(pack->Object());
}

void UIGoldPackDropReceiver::OnDrop(GameObject& dropped) {
    if (dropped.Get<UIGoldPackDragDropItem>()) Log::Error("{}", dropped.Name());
}

}  // namespace sb
