/*
 * Slides a seat's controls in and out, and swaps the buttons that ask for it. A click on join or
 * leave goes to KyMultiPlayerManager, not straight to the panel. Toggle starts a slide, Update
 * moves the container frame by frame, and Setup fixes the resting state before the callback runs.
 */
#include "gameplay/table/seat_panel.h"

#include "engine/core/time.h"
#include "gameplay/table/multi_player_manager.h"
#include "gameplay/table/player_multi_controller.h"
#include "ui/dialogs/focus_notify.h"

namespace sb {

void KyMutliPlayerPanel::Setup(bool isActive) {
    container->SetLocalPosition({0, isActive ? containerFinishY : containerStartY, 0});
    isShowed_ = isActive;
    isScrolling_ = false;
    if (controller->isHostingPlayer) {
        toggle->Hide();
    } else if (isActive) {
        toggle->ShowEnableToggleOff();
    } else {
        toggle->ShowToggleOn();
    }
}

void KyMutliPlayerPanel::Toggle(KyPlayerMultiController& player, Callback callback) {
    // Tests and raises the flag in one step, so a call during a slide leaves player_ and callback_
    // as they were.
    if (std::exchange(isScrolling_, true)) return;
    player_ = player;
    callback_ = std::move(callback);
    toggle->Hide();
}

void KyMutliPlayerPanel::Update() {
    if (!isScrolling_) return;
    const float step = containerScrollingSpeed * Time::DeltaTime();
    const float y = container->LocalPosition().y + (isShowed_ ? -step : step);
    container->SetLocalPosition({0, y, 0});
    // At 500 units a second, the way from -125 to 0 takes a quarter of a second. Setup then
    // corrects any overshoot.
    if (isShowed_ ? y > containerStartY : y < containerFinishY) return;
    Setup(!isShowed_);
    // Setup has already flipped isShowed_, so this passes true after a slide in.
    callback_(*player_, isShowed_);
}

void UIMultiPlayerToggle::ShowToggleOff() {
    ShowOnly(*toggleOff);
    // Must follow ShowOnly, which switches the notifier off.
    focusNotify->Object().SetActive(true);
    focusNotify->Setup();
    toggleOff->Get<UIMultiPlayerToggleOff>()->Show();
}

void UIMultiPlayerToggle::ShowOnly(const GameObject& control) {
    for (GameObject* each : {toggleOn.Get(), enableToggleOff.Get(), toggleOff.Get()}) each->SetActive(each == &control);
    focusNotify->Reset();
    focusNotify->Object().SetActive(false);
    Object().SetActive(true);
}

void UIMultiPlayerToggle::OnClick(GameObject& clicked) {
    if (clicked.Name() == "ToggleOn") {
        KyMultiPlayerManager::Instance().Show(*container->controller);
    } else if (clicked.Name() == "ToggleOff") {
        KyMultiPlayerManager::Instance().Hide(*container->controller);
    }
}

void UIMultiPlayerEnableToggleOff::OnPress(const Pointer& /*pointer*/, bool isPressed) {
    if (!isPressed) {
        hold_.Stop();
    } else if (!hold_.IsRunning()) {
        hold_ = After(ENABLE_HOLDING_TIME, [this] { container->ShowToggleOff(); });
    }
}

void UIMultiPlayerToggleOff::Show() {
    // Drops an earlier countdown, so the button gets its full three seconds.
    StopAllRoutines();
    After(HIDING_TIME, [this] { container->ShowEnableToggleOff(); });
}

}  // namespace sb
