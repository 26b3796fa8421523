#pragma once

#include "engine/scene/component.h"

namespace sb {

class Label;
class Sprite;
struct ConfigGunRecord;

// What a gun's shot costs before the bet. A player tells the guns apart by it, on the deck and in a quest.
class GunPriceTag final : public Component {
public:
    // With no gun, or one that fires for free, the tag is hidden.
    void Show(const ConfigGunRecord* gun);

    Ref<Label> price;
    Ref<Sprite> currency;
};

}  // namespace sb
