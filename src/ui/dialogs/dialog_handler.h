#pragma once

#include <any>

#include "engine/scene/game_object.h"

namespace sb {

class Panel;

// Base of the script on a dialog's content. The parameter is whatever was given to GuiManager::ShowPanel or HidePanel.
class UIBaseDialogHandler : public Component {
public:
    void Awake() final;

    // Once, when the content has been loaded.
    virtual void OnInit() {}
    virtual void OnBeginShow(const std::any& /*parameter*/) {}
    virtual void OnBeginHide(const std::any& /*parameter*/) {}

    Ref<Panel> uiPanel;

private:
    void Initial();
};

// Makes a UI root outside the dialog system match the GuiManager's scale and camera.
class UIRootBase final : public Component {
public:
    void Awake() override;
};

}  // namespace sb
