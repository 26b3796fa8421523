#pragma once

#include "engine/scene/component.h"

namespace sb {

// The device's back and menu keys. Back leaves a table, or asks in the main menu whether to quit.
class AndroidKeyHandler : public Component {
public:
    void Update() override;
    void OnMessage(std::string_view name) override;

    // Called in every frame that the key is held.
    virtual void OnBackButton();
    virtual void OnMenuButton() {}

    // The answers to the exit question.
    void OnExitButton();
    void OnCancelButton() { isShowingExitConfirmDialog_ = false; }

private:
    bool isShowingExitConfirmDialog_ = false;
};

}  // namespace sb
