/*
 * Pays a gift in one step: credit, save, then the counter, if the scene has one.
 */
#include "meta/free_gold/free_gold.h"

#include "profile/player_profile.h"
#include "ui/hud/gold_hud_panel.h"

namespace sb {

void PayFreeGold(int amount) {
    KyPlayerProfile& profile = KyPlayerProfile::Instance();
    profile.AddGold(amount);
    profile.ForceSave();
    if (KyGoldHudPanel* hud = KyGoldHudPanel::Instance()) hud->UpdateGold();
}

}  // namespace sb
