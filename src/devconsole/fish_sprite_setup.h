#pragma once

#include "engine/scene/game_object.h"
#include "framework/toolkit/value_types.h"

namespace sb {

// Two buttons for looking at sprites: one switches every animated sprite of the scene between its first two animations,
// the other shows and hides the background.
class FishSpriteSetup final : public Component {
public:
    void Start() override { Play(); }
    void OnGUI() override;

    void Play() const;

    Ref<GameObject> background;
    GRect btnSwitchStateRect{5, 5, 65, 30};
    GRect btnSwitchBackgroundRect{75, 5, 105, 30};
    // The animation that is playing.
    int state = 0;
};

}  // namespace sb
