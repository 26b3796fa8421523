#pragma once

#include "ui/dialogs/gui_manager.h"

namespace sb {

class Resources;

// The UI camera, and the root "GuiManager" with the backdrop and the message box. Every scene after "Intro" has one;
// its HUD goes under the same root, or under a root of its own from AddUiRoot.
GuiManager& AddGui();

// Darkens the whole screen, and takes the touches meant for it.
GameObject& AddBackdrop(GameObject& root);

struct DialogStyle {
    // From 0 to 14; a higher one is in front. The message box is in front of all.
    int layer = 5;
    // Darkens what is behind, and takes the touches meant for it.
    bool backdrop = true;
    GUIPanelHideAction hideAction = GUIPanelHideAction::Destroy;
};

// A slot that pops up the template "Prefabs/GUI/" + `dialogPrefab`: `gui.guiHelp = AddDialog(gui, "UIHelp");`.
GUIDialogBase& AddDialog(GuiManager& gui, const std::string& dialogPrefab, const DialogStyle& style = {});

void RegisterMessageBox(Resources& resources);

}  // namespace sb
