/*
 * Shows a gun's bullet price times the seat's bet, and writes the label only when that cost
 * changes.
 */
#include "ui/hud/gun_price_tag.h"

#include <algorithm>

#include "data/config_records.h"
#include "engine/ui/label.h"
#include "gameplay/seat/player_controller.h"

namespace sb {

void GunPriceTag::Show(const ConfigGunRecord* gun) {
    bulletPrice_ = gun ? std::max(gun->bulletPrice, 0) : 0;
    // Forgetting the last cost makes the Update below write the label again.
    shown_ = 0;
    Object().SetActive(bulletPrice_ > 0);
    Update();
}

void GunPriceTag::Update() {
    if (bulletPrice_ == 0) return;
    const int cost = bulletPrice_ * (seat ? seat->GetCurrentBetMultiplier() : 1);
    if (cost == shown_) return;
    shown_ = cost;
    price->SetText(std::to_string(cost));
}

}  // namespace sb
