#pragma once

#include "engine/scene/component.h"

namespace sb {

class KyPlayerController;
class Label;
class Sprite;
struct ConfigGunRecord;

// What one shot of a gun costs at the bet in force. A player tells the guns apart by it, on the deck and in a quest,
// and the two read alike.
class GunPriceTag final : public Component {
public:
    // With no gun, or one that fires for free, the tag is hidden.
    void Show(const ConfigGunRecord* gun);
    // Follows the bet, which may change while the tag shows.
    void Update() override;

    Ref<Label> price;
    Ref<Sprite> currency;
    // Whose bet counts. Without one the tag shows the price at bet 1.
    Ref<KyPlayerController> seat;

private:
    int bulletPrice_ = 0;
    int shown_ = 0;
};

}  // namespace sb
