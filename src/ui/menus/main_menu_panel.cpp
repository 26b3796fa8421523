/*
 * Routes clicks on the main menu by the name of the clicked object: two of the modes load a scene,
 * the other buttons open a dialog, and an unknown name does nothing. Each frame it also has
 * KySystem warn of unsaved progress.
 */
#include "ui/menus/main_menu_panel.h"

#include "net/online/room_picker.h"
#include "shell/scene_manager.h"
#include "shell/scenes.h"
#include "shell/system.h"
#include "ui/dialogs/gui_manager.h"

namespace sb {

void KyMainMenuPanel::Update() {
    KySystem::Instance().WarnOfUnsavedProgress();
}

void KyMainMenuPanel::OnClick(GameObject& clicked) {
    // Names are compared exactly, case included: "OnlineModebtn" and "DiamondModebtn" have a small
    // b, unlike the others.
    const std::string& name = clicked.Name();
    if (name == "SingleModeBtn") {
        SceneManager::Instance().LoadSceneWithLoading(KyScenes::Single);
    } else if (name == "MultiModeBtn") {
        SceneManager::Instance().LoadSceneWithLoading(KyScenes::Multi);
    } else if (name == "OnlineModebtn") {
        GuiManager::ShowPanel(GuiManager::Instance().guiOnlinePlay, UIOnlinePlay::UIOnlineTab::TabBetNormal);
    } else if (name == "DiamondModebtn") {
        GuiManager::ShowPanel(GuiManager::Instance().guiOnlinePlay, UIOnlinePlay::UIOnlineTab::TabDiamond);
    } else if (name == "LanModeBtn") {
        GuiManager::ShowPanel(GuiManager::Instance().guiLanMultiPlayer);
    } else if (name == "DailyGiftBtn") {
        GuiManager::ShowPanel(GuiManager::Instance().guiDailyGift);
    }
}

void KyMainMenuPanel::OnMultiPlayClick() {
    GuiManager::ShowPanel(GuiManager::Instance().guiOnlinePlay);
}

}  // namespace sb
