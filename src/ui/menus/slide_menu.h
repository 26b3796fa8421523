#pragma once

#include "engine/scene/game_object.h"

namespace sb {

// A menu that slides out from under its button, and back.
class SlideMenu : public Component {
public:
    // Closed, and deaf to touches round it.
    void Start() override;
    void Update() override;

    // Opens or closes it; while it slides, turns it round.
    void Toggle();
    void Hide();
    bool IsShowing() const { return isShowing_; }
    bool IsClosing() const { return direction_ < 0; }

    // The container's local Y when hidden, and the larger one when shown.
    float containerStartY = 0;
    float containerFinishY = 0;
    // Units a second.
    float containerScrollingSpeed = 0;
    Ref<GameObject> container;
    // Flips with each toggle.
    Ref<GameObject> arrow;
    // Catches the clicks that miss the open menu.
    Ref<GameObject> outerArea;

private:
    void ComeToRest(bool shown);
    void PlaceContainer(float y) const;
    void TurnArrow(float degrees) const;

    // 1 while it opens, -1 while it closes, 0 at rest.
    float direction_ = 0;
    bool isShowing_ = false;
};

}  // namespace sb
