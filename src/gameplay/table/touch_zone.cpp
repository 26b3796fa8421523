/*
 * Drives the coloured zones that hint at a seat and take a dragged gold pack. A zone's enabled
 * collider doubles as its drop target flag, and the idle hint gives way to it. The manager turns
 * the other taken seats into targets, moves the blinking to the zone under the finger, and puts
 * everything back in Reset.
 */
#include "gameplay/table/touch_zone.h"

#include "engine/physics/collider.h"
#include "engine/ui/sprite.h"
#include "gameplay/table/multi_player_manager.h"
#include "gameplay/table/player_multi_controller.h"

namespace sb {

void UITouchZone::Show() {
    Object().SetActiveRecursively(true);
    // Must come before CheckNotify, which does nothing while the collider is enabled.
    Object().Get<Collider>()->SetEnabled(false);
    CheckNotify();
}

void UITouchZone::Reset() {
    Object().Get<Collider>()->SetEnabled(false);
    Settle(0);
    if (player->isActive) CheckNotify();
}

// Its own player may go on shooting while a pack is on its way; that must not put the target out.
void UITouchZone::CheckNotify() {
    if (IsDropTarget()) return;
    // Also stops a wait already running, so repeated calls start the five seconds afresh.
    Settle(0);
    After(NOTIFY_WAITING_TIME, [this] { Notify(); });
}

void UITouchZone::StopNotify() {
    if (!IsDropTarget()) Settle(0);
}

void UITouchZone::Notify() {
    // A wait begun before a drag is not cancelled by StartSharingCoin. This test keeps it from
    // painting over the gold.
    if (!KyMultiPlayerManager::Instance().sharingCoinObj) background->color = normalColor;
}

void UITouchZone::StartSharingCoin() {
    Object().Get<Collider>()->SetEnabled(true);
    background->color = sharingCoinColor;
}

void UITouchZone::Flick() {
    if (std::exchange(isFlicking_, true)) return;
    StopAllRoutines();
    StartRoutine(Blink());
}

void UITouchZone::StopFlick() {
    Settle(1);
}

Routine UITouchZone::Blink() {
    constexpr int kTenths = 10;
    // Alpha runs 0.9, 0.8 and so on to 0, then jumps to 1. A full round is eleven steps, or 1.1
    // seconds.
    for (int tenths = kTenths - 1;; tenths = tenths == 0 ? kTenths : tenths - 1) {
        co_await Seconds(0.1f);
        background->color.a = static_cast<float>(tenths) / kTenths;
    }
}

bool UITouchZone::IsDropTarget() const {
    return Object().Get<Collider>()->IsEnabled();
}

void UITouchZone::Settle(float alpha) {
    StopAllRoutines();
    isFlicking_ = false;
    background->color.a = alpha;
}

void KyTouchZoneManager::Init() {
    const std::vector<UITouchZone*> zones = World::Get().FindAll<UITouchZone>(Inactive::Include);
    touchZones_.assign(zones.begin(), zones.end());
    if (zones.empty()) return;

    const GameObject& first = zones.front()->Object();
    // The first zone stands for all of them. With radius 100, scale 1.5 and 50 screen units per
    // world unit, the seats get a radius of 3.
    const float pixels = first.Get<SphereCollider>()->radius * first.LocalScale().x;
    const float radius = pixels / Camera::Main()->View().screenUnitsPerWorldUnit;
    for (const UITouchZone* zone : zones) zone->player->Object().Get<SphereCollider>()->radius = radius;
    Reset();
}

void KyTouchZoneManager::Reset() {
    for (const Ref<UITouchZone>& zone : touchZones_) {
        zone->Reset();
        if (!zone->player->isActive) zone->Hide();
    }
    // Otherwise the next CheckHover would call StopFlick on a zone already reset, and turn it
    // opaque.
    zoneHover_ = nullptr;
}

void KyTouchZoneManager::EnableColliders(const KyPlayerMultiController& player) {
    for (const Ref<UITouchZone>& zone : touchZones_) {
        if (zone->player.Get() != &player && zone->player->isActive) zone->StartSharingCoin();
    }
}

void KyTouchZoneManager::CheckHover(const GameObject* hovered) {
    UITouchZone* zone = hovered ? hovered->Get<UITouchZone>() : nullptr;
    if (zone == zoneHover_) return;
    if (zoneHover_) zoneHover_->StopFlick();
    zoneHover_ = zone;
    if (zone) zone->Flick();
}

}  // namespace sb
