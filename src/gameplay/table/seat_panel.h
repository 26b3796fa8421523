#pragma once

#include <functional>

#include "engine/scene/game_object.h"

// How a player sits down at the shared table and gets up again.
namespace sb {

class KyFocusNotify;
class KyPlayerMultiController;
class UIMultiPlayerToggle;

// Slides a seat's controls in from the edge when it is taken, and out when it is left.
class KyMutliPlayerPanel final : public Component {
public:
    using Callback = std::function<void(KyPlayerMultiController& player, bool isShowed)>;

    // Puts the panel in place without a slide.
    void Setup(bool isActive);
    // Slides it the other way; ignored while it is sliding.
    void Toggle(KyPlayerMultiController& player, Callback callback);

    void Update() override;

    Ref<KyPlayerMultiController> controller;
    Ref<GameObject> container;
    Ref<UIMultiPlayerToggle> toggle;
    float containerStartY = -125;
    float containerFinishY = 0;
    float containerScrollingSpeed = 500;

private:
    bool isScrolling_ = false;
    bool isShowed_ = false;
    Ref<KyPlayerMultiController> player_;
    Callback callback_;
};

// A seat's join button, or its leave button, which shows only after a long press so that nobody leaves by accident.
class UIMultiPlayerToggle final : public Component {
public:
    void Hide() { Object().SetActive(false); }
    void ShowToggleOn() { ShowOnly(*toggleOn); }
    void ShowEnableToggleOff() { ShowOnly(*enableToggleOff); }
    void ShowToggleOff();

    void OnClick(GameObject& clicked) override;

    Ref<KyMutliPlayerPanel> container;
    Ref<GameObject> enableToggleOff;
    Ref<GameObject> toggleOff;
    Ref<GameObject> toggleOn;
    Ref<KyFocusNotify> focusNotify;

private:
    void ShowOnly(const GameObject& control);
};

// The area that is held to bring out the leave button.
class UIMultiPlayerEnableToggleOff final : public Component {
public:
    static constexpr float ENABLE_HOLDING_TIME = 1;

    void OnPress(const Pointer& pointer, bool isPressed) override;

    Ref<UIMultiPlayerToggle> container;

private:
    RoutineHandle hold_;
};

// The leave button, which goes away again unless it is used.
class UIMultiPlayerToggleOff final : public Component {
public:
    static constexpr float HIDING_TIME = 3;

    void Show();

    Ref<UIMultiPlayerToggle> container;
};

}  // namespace sb
