#pragma once

#include "engine/scene/game_object.h"

namespace sb {

// Base of a screen that comes between the player and the game, as a system's own sheet does. When it appears every
// finger is lifted, and while it is there the game hears no key and no typing. New fingers are stopped by its collider.
class Overlay : public Component {
public:
    void OnEnable() override;

    virtual void OnBack() {}
};

}  // namespace sb
