/*
 * Runs the shared table: it fills and empties seats, passes gold between them and writes the
 * result to the owner's profile. Bottom and top are taken at the start, while left and right join
 * through Show. Profile figures are worked out anew from the taken seats and the starting weapons
 * saved in Init, so repeating an update counts nothing twice. Whatever changes a seat's holdings
 * must therefore change them before calling the matching update.
 */
#include "gameplay/table/multi_player_manager.h"

#include "framework/utils.h"
#include "gameplay/seasons/season_manager.h"
#include "gameplay/table/circle_menu.h"
#include "gameplay/table/gold_packs.h"
#include "gameplay/table/player_multi_controller.h"
#include "gameplay/table/seat_panel.h"
#include "gameplay/table/touch_zone.h"
#include "ui/hud/gold_hud_panel.h"

namespace sb {
namespace {

void FlyGift(Vec3 from, KyGoldHudPanel& receiver, int amount) {
    KyGuiCollectibleManager& collectibles = *KyGuiCollectibleManager::Instance();
    collectibles.SpawnUICoin(from, receiver, amount);
    collectibles.SpawnUICoinTextMulti(*receiver.coinAnchor, amount);
}

}  // namespace

void KyMultiPlayerManager::Init() {
    profile_ = KyPlayerProfile::Instance();
    Setup(*bottomPlayer, true);
    Setup(*topPlayer, true);
    Setup(*leftPlayer, false);
    Setup(*rightPlayer, false);
    KyTouchZoneManager::Instance().Init();
    KyCircleMenuManager::Instance().Init();

    // Copied once, because later updates write the seats' winnings into the profile. Adding those
    // winnings to the profile's current figures would count them again each time.
    origLightning_ = profile_->Lightning();
    origNuke_ = profile_->Nuke();
    origPowerups_ = profile_->Powerups().value_or(KyPlayerProfile::Meters());
    KyFishSeasonManager::Instance().canStart = true;
}

void KyMultiPlayerManager::Setup(Seat& player, bool isActive) {
    player.playerPanel->Setup(isActive);
    if (isActive) InitPlayer(player);
}

void KyMultiPlayerManager::InitPlayer(Seat& player) {
    player.Show();
    player.touchZone->Show();
    player.isActive = true;
}

void KyMultiPlayerManager::Show(Seat& player) {
    if (!player.isActive) player.playerPanel->Toggle(player, ToggleCallback);
}

// Shared by joining and leaving. Only a panel that has come out needs work here, since Hide has
// emptied the seat already.
void KyMultiPlayerManager::ToggleCallback(Seat& player, bool isShowed) {
    if (isShowed) InitPlayer(player);
}

void KyMultiPlayerManager::Hide(Seat& player) {
    if (player.isHostingPlayer || !player.isActive) return;
    // A pack of this seat that is being dragged goes back first, while the seat still has its gold
    // and menu. A pack held by another seat is left alone.
    auto* dragged = sharingCoinObj ? sharingCoinObj->Get<UIGoldPackDragDropItem>() : nullptr;
    if (dragged && dragged->Player() == &player) dragged->ReturnToMenu();
    if (player.circleMenu->IsOpenOrOpening()) player.circleMenu->Hide();
    player.touchZone->Hide();
    player.playerPanel->Toggle(player, ToggleCallback);
    ResetPlayer(player);
}

void KyMultiPlayerManager::ResetPlayer(Seat& player) {
    // Has to come before Hide and the clearing of isActive, so that the holdings pass to the host
    // while the seat is still taken.
    TakeBack(player, *bottomPlayer);
    player.Hide();
    player.isActive = false;
}

// Moves everything of worth to the other seat. Part-filled meters are lost, and a full one
// replaces the receiver's meter for the same bet.
void KyMultiPlayerManager::TakeBack(Seat& srcPlayer, Seat& dstPlayer) {
    const int gold = srcPlayer.Gold();
    dstPlayer.SetGold(SaturatingAdd(dstPlayer.Gold(), gold));
    if (gold > 0) FlyGift(srcPlayer.goldHudPanel->coinAnchor->Position(), *dstPlayer.goldHudPanel, gold);
    dstPlayer.SetLightning(SaturatingAdd(dstPlayer.Lightning(), srcPlayer.Lightning()));
    dstPlayer.SetNuke(SaturatingAdd(dstPlayer.Nuke(), srcPlayer.Nuke()));
    for (const auto& [bet, meter] : srcPlayer.powerups) {
        if (IsMeterFull(bet, meter)) dstPlayer.powerups[bet] = meter;
    }
    // Emptied before the profile is updated, or the moved amounts would count twice. With 300 gold
    // leaving and 500 at the host, the sum is 800; without the reset a seat still taken would make
    // it 1100.
    srcPlayer.ResetData();

    ProfileUpdate_Gold();
    ProfileUpdate_Lightning();
    ProfileUpdate_Nuke();
    ProfileUpdate_Powerup();
    dstPlayer.CheckEnableSkillButton();
    dstPlayer.UpdatePowerupIcons();
}

void KyMultiPlayerManager::ShareCoin(Seat& srcPlayer, const GameObject* dstObj, Vec3 dropPos, int coinValue) {
    const UITouchZone* zone = dstObj ? dstObj->Get<UITouchZone>() : nullptr;
    Seat* target = zone ? zone->player.Get() : nullptr;
    // Nothing is shared if the pack was not dropped on a zone or its seat is not taken. The gold
    // is tested again because it may have fallen during the drag, when the packs are not
    // refreshed.
    if (!target || !target->isActive || srcPlayer.Gold() < coinValue) return;
    srcPlayer.SubCoin(coinValue);
    target->AddCoin(coinValue);
    FlyGift(dropPos, *target->goldHudPanel, coinValue);
}

void KyMultiPlayerManager::PayUncollectedGold() {
    // Gold still on its way to an empty seat goes to the host. Each amount is set to 0 as it is
    // paid, so a second call does not pay it again.
    for (Seat* player : Players()) {
        if (player->uncollectedGold == 0) continue;
        (player->isActive ? *player : GetMainPlayer()).AddCoin(std::exchange(player->uncollectedGold, 0));
    }
}

void KyMultiPlayerManager::ProfileUpdate(std::string_view prop) {
    if (prop == KyProfileProperty::GOLD) {
        ProfileUpdate_Gold();
    } else if (prop == KyProfileProperty::LIGHTNING) {
        ProfileUpdate_Lightning();
    } else if (prop == KyProfileProperty::NUKE) {
        ProfileUpdate_Nuke();
    } else if (prop == KyProfileProperty::POWER_UP) {
        ProfileUpdate_Powerup();
    }
}

// Starts from 0, not from a saved figure: the hosting seat took over the profile's gold in
// ResetData, so the sum already holds it.
void KyMultiPlayerManager::ProfileUpdate_Gold() {
    profile_->SetGold(SumOverTakenSeats(0, &Seat::Gold));
}

// Starts from the saved stock because seats begin with none. With 3 in the profile at first and
// seats holding 1 and 2, the profile gets 6.
void KyMultiPlayerManager::ProfileUpdate_Lightning() {
    profile_->SetLightning(SumOverTakenSeats(origLightning_, &Seat::Lightning));
}

void KyMultiPlayerManager::ProfileUpdate_Nuke() {
    profile_->SetNuke(SumOverTakenSeats(origNuke_, &Seat::Nuke));
}

// Meters are not added up: each bet keeps the highest of its starting value and the full meters of
// the taken seats. A seat's part-filled meter does not reach the profile.
void KyMultiPlayerManager::ProfileUpdate_Powerup() {
    KyPlayerProfile::Meters meters = origPowerups_;
    for (const Seat* player : Players()) {
        for (const auto& [bet, meter] : player->powerups) {
            if (!player->isActive || !IsMeterFull(bet, meter)) continue;
            // A bet the profile did not have yet starts at 0 here, so any higher meter replaces
            // it.
            std::int64_t& stored = meters[std::to_string(bet)];
            stored = std::max(stored, meter);
        }
    }
    profile_->SetProperty(KyProfileProperty::POWER_UP, std::move(meters));
}

// Takes the getter as a pointer to member so that gold, lightning and nukes share one loop. Empty
// seats are passed over.
int KyMultiPlayerManager::SumOverTakenSeats(int start, int (Seat::*holding)() const) const {
    for (const Seat* player : Players()) {
        if (player->isActive) start = SaturatingAdd(start, (player->*holding)());
    }
    return start;
}

}  // namespace sb
