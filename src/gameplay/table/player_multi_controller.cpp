/*
 * Fits the seat controller to the shared table, where a seat may be empty. Finger input and the
 * menu buttons do nothing unless isActive is set, which the table manager does after Show. Show
 * starts the seat from a clean state, and Hide takes away its input, gun and collecting. Changes
 * to its holdings go to the table manager, which works out the profile from all taken seats.
 */
#include "gameplay/table/player_multi_controller.h"

#include <algorithm>

#include "data/config_manager.h"
#include "gameplay/seat/gambling_logic.h"
#include "gameplay/seat/input_controller.h"
#include "gameplay/table/circle_menu.h"
#include "gameplay/table/gold_packs.h"
#include "gameplay/table/multi_player_manager.h"
#include "gameplay/table/touch_zone.h"
#include "ui/hud/gold_hud_panel.h"
#include "ui/hud/skill_panel.h"

namespace sb {

// Reaching the limit is enough: with a limit of 100, a meter of 100 is full and one of 99 is not.
bool IsMeterFull(int bet, std::int64_t meter) {
    return meter >= ConfigManager::configPowerup->GetGoldLimitForMultiplier(bet);
}

void KyPlayerMultiController::SetGold(int value) {
    gold_ = value;
    // Gold that arrives or goes while the packs are out changes which of them the seat can pay. The packs are left
    // alone while one is held: the release sets them right.
    if (circleMenu && circleMenu->GetCurrentMenuType() == KyCircleMenuType::GoldPacks &&
        !KyMultiPlayerManager::Instance().sharingCoinObj) {
        circleMenu->goldPacksMenu->Get<UIShareGoldPacksMenu>()->Reload();
    }
}

// The holdings are reset first, so that the icons drawn later show the new state. The anchor's
// rotation is set here because UnmountGun restores only its position, and the last player may have
// left it turned.
void KyPlayerMultiController::Show() {
    ResetData();
    MountFirstGun();
    gunAnchor->SetLocalRotation(kNoRotation);
    StartCollecting();
    UpdatePowerupIcons();
    skillPanel->EnableSkillButton(false);
}

void KyPlayerMultiController::Hide() {
    if (auto* input = World::Get().Find<KyInputController>()) input->Release(*this);
    UnmountGun();
    StopCollecting();
}

void KyPlayerMultiController::ResetData() {
    LoadLevelRecords();
    // Only the hosting seat brings in the profile's gold; the others start with nothing. The field
    // is set directly, which avoids the reload of the gold packs in SetGold.
    gold_ = isHostingPlayer ? profile_->Gold() : 0;
    xp_ = nuke_ = lightning_ = 0;
    powerups.clear();
}

void KyPlayerMultiController::OnFingerDown(Vec3 hitPoint) {
    if (!isActive) return;
    CloseCircleMenu();
    KyPlayerController::OnFingerDown(hitPoint);
    // The notice on the touch zone stops while a finger is down, and LetGo has the zone check for
    // it again.
    touchZone->StopNotify();
}

void KyPlayerMultiController::OnFingerUp() {
    if (isActive) KyPlayerController::OnFingerUp();
}

void KyPlayerMultiController::LetGo() {
    if (!isActive) return;
    KyPlayerController::LetGo();
    touchZone->CheckNotify();
}

void KyPlayerMultiController::OnFingerMove(Vec3 hitPoint) {
    if (isActive) KyPlayerController::OnFingerMove(hitPoint);
}

void KyPlayerMultiController::ProfileUpdate(std::string_view prop) {
    KyMultiPlayerManager& table = KyMultiPlayerManager::Instance();
    // A bullet still in flight can win a weapon for a seat that has left; it follows the rest to the host.
    if (!isActive) return table.TakeBack(*this, table.GetMainPlayer());
    table.ProfileUpdate(prop);
    CheckEnableSkillButton();
}

// The button needs something that can be fired now: a nuke, a lightning or a full meter. A
// part-filled meter does not enable it.
void KyPlayerMultiController::CheckEnableSkillButton() {
    const auto isFull = [](const auto& entry) { return IsMeterFull(entry.first, entry.second); };
    skillPanel->EnableSkillButton(nuke_ > 0 || lightning_ > 0 || std::ranges::any_of(powerups, isFull));
}

void KyPlayerMultiController::ToggleCircleMenu(KyCircleMenuType type) {
    if (isActive) circleMenu->Toggle(type);
}

void KyPlayerMultiController::CloseCircleMenu() {
    if (circleMenu->IsOpenOrOpening()) circleMenu->Toggle();
}

void KyPlayerMultiController::OnShareCoinButton() {
    if (!isActive || KyMultiPlayerManager::Instance().sharingCoinObj) return;
    // Closes the other seats' gold menus before this one is toggled. Its own menu is left out, or
    // an open one would be closed here and then opened again by the toggle.
    KyCircleMenuManager::Instance().HideAllGoldPacksMenusExcept(*circleMenu);
    ToggleCircleMenu(KyCircleMenuType::GoldPacks);
}

void KyPlayerMultiController::OnSkillButton() {
    ToggleCircleMenu(KyCircleMenuType::Skills);
}

// Skills count as folded until their opening swing has ended, and as unfolded until their closing
// swing has, since IsShowed changes only at those moments.
bool KyPlayerMultiController::AreSkillsFolded() const {
    return !circleMenu->IsShowed() || circleMenu->GetCurrentMenuType() != KyCircleMenuType::Skills;
}

bool KyPlayerMultiController::RollKill(const KyGun& gun, const KyFish& fish, int& powerupID) {
    return KyGamblingLogic::Instance().FishWillBeDie(&gun, &fish, KyGameConstant::MULTI_PAYOUT_RATE, 1, powerupID);
}

void KyPlayerMultiController::FlyWinnings(Vec3 from, int amount) {
    KyGuiCollectibleManager::Instance()->SpawnWorldGoldMulti(*winningsAnchor, from, goldHudPanel, amount);
}

}  // namespace sb
