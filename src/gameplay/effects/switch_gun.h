#pragma once

#include "engine/scene/game_object.h"

namespace sb {

class KyGunHudPanel;

// The flash over a gun that has just been changed.
class KySwitchGun final : public Component {
public:
    void Setup(KyGunHudPanel& manager);

    float lifeTime = 0.25f;

private:
    Ref<KyGunHudPanel> manager_;
};

}  // namespace sb
