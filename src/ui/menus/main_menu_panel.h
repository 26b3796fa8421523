#pragma once

#include "engine/scene/game_object.h"

namespace sb {

// Answers the main menu's mode cards and its daily gift.
class KyMainMenuPanel final : public Component {
public:
    // Tells of a saved game that cannot be written, as soon as that is known.
    void Update() override;
    void OnClick(GameObject& clicked) override;
    // Opens the room picker on no tab in particular.
    void OnMultiPlayClick();

    Ref<GameObject> dailyGiftBtn;
};

// Holds "FacebookBtn", which leads nowhere; no scene places it.
class KySocialPanel final : public Component {};

// These mark the main menu's scene, and do nothing.
class KyMainMenuManager final : public Component {};
class KySceneEnum final : public Component {};

}  // namespace sb
