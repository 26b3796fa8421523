#include "ui/hud/gun_price_tag.h"

#include "data/config_records.h"
#include "engine/ui/label.h"

namespace sb {

void GunPriceTag::Show(const ConfigGunRecord* gun) {
    const int cost = gun ? gun->bulletPrice : 0;
    price->SetText(std::to_string(cost));
    Object().SetActive(cost > 0);
}

}  // namespace sb
