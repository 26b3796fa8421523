/*
 * Slides a container between two heights. Toggle and Hide only set a direction; Update moves the
 * container that way and, at either end, ComeToRest fixes the exact height, clears the direction
 * and switches the outer area on or off.
 */
#include "ui/menus/slide_menu.h"

#include "engine/core/time.h"
#include "ui/dialogs/ui_helper.h"

namespace sb {

void SlideMenu::Start() {
    ComeToRest(false);
}

void SlideMenu::Update() {
    if (direction_ == 0) return;
    const float y = container->LocalPosition().y + direction_ * containerScrollingSpeed * Time::DeltaTime();
    if (y >= containerFinishY) return ComeToRest(true);
    if (y <= containerStartY) return ComeToRest(false);
    PlaceContainer(y);
}

void SlideMenu::Toggle() {
    // Swaps the arrow between 0 and 180 degrees.
    TurnArrow(180 - arrow->LocalEulerAngles().z);
    if (direction_ != 0) {
        direction_ = -direction_;
    } else {
        direction_ = isShowing_ ? -1 : 1;
    }
}

void SlideMenu::Hide() {
    // Goes off at once, whereas a Toggle that closes the menu leaves it on until the slide ends.
    UIHelper::DisableWidget(*outerArea);
    TurnArrow(0);
    direction_ = -1;
}

void SlideMenu::ComeToRest(bool shown) {
    PlaceContainer(shown ? containerFinishY : containerStartY);
    direction_ = 0;
    isShowing_ = shown;
    if (shown) {
        UIHelper::EnableWidget(*outerArea);
    } else {
        UIHelper::DisableWidget(*outerArea);
    }
}

void SlideMenu::PlaceContainer(float y) const {
    const Vec3 at = container->LocalPosition();
    container->SetLocalPosition({at.x, y, at.z});
}

void SlideMenu::TurnArrow(float degrees) const {
    const Vec3 angles = arrow->LocalEulerAngles();
    arrow->SetLocalEulerAngles({angles.x, angles.y, degrees});
}

}  // namespace sb
