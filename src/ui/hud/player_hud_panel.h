/*
 * Declares a panel that reads the level from its controller, but is handed the experience by its
 * caller.
 */
#pragma once

#include "engine/scene/game_object.h"

namespace sb {

class KyPlayerController;
class Label;
class Sprite;

// A seat's level and experience bar.
class KyPlayerHudPanel final : public Component {
public:
    void UpdateUI();
    void UpdateXPProgress(int current, int total);

    // Both controller and levelLabel must be set by now.
    void Start() override { UpdateUI(); }

    Ref<KyPlayerController> controller;
    Ref<Label> nameLabel;
    Ref<Label> levelLabel;
    Ref<Label> timeLabel;
    Ref<Sprite> progressBar;
};

}  // namespace sb
