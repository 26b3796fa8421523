#pragma once

#include "ui/dialogs/dialog_handler.h"

namespace sb {

// The music and sound switches. Each is a pair of objects, of which the one for its present state is active.
class UIOptionDialogHandler final : public UIBaseDialogHandler {
public:
    void OnBeginShow(const std::any& /*parameter*/) override { ShowSwitches(); }
    void OnClick(GameObject& clicked) override;

    Ref<GameObject> soundOn;
    Ref<GameObject> soundOff;
    Ref<GameObject> musicOn;
    Ref<GameObject> musicOff;

private:
    void SwitchMusic(bool on) const;
    void SwitchSound(bool on) const;
    void ShowSwitches() const;
};

}  // namespace sb
