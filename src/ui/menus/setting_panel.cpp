/*
 * Answers the buttons of a table's sliding menu and runs the way out of the table. Leaving takes
 * one of three routes: the current match handles it, a message box asks, or the main menu is
 * loaded directly. A guard flag covers the whole attempt, and is given back by callback where the
 * answer comes later.
 */
#include "ui/menus/setting_panel.h"

#include "data/localization.h"
#include "meta/quests/quest_system.h"
#include "net/match_controller.h"
#include "shell/scene_manager.h"
#include "shell/system.h"
#include "ui/dialogs/gui_manager.h"
#include "ui/dialogs/message_dialog.h"

namespace sb {
namespace {

constexpr int kLeaveCaption = 1018;
constexpr int kLeaveQuestion = 1019;

}  // namespace

void KySettingPanel::Awake() {
    if (!instance_) instance_ = this;
}

void KySettingPanel::OnClick(GameObject& clicked) {
    const GuiManager& gui = GuiManager::Instance();
    const auto open = [this](GUIDialogBase* dialog) {
        GuiManager::ShowPanel(dialog);
        Hide();
    };
    const std::string& name = clicked.Name();
    if (name == "GiftCodeBtn") {
        open(gui.guiGiftCode);
    } else if (name == "OptionBtn") {
        open(gui.guiOptionDialogHandler);
    } else if (name == "HelpBtn") {
        open(gui.guiHelp);
    } else if (name == "SettingBtn") {
        Toggle();
    } else if (name == "BackBtn") {
        OnPressBackBtn(false);
    } else if (name == "OuterArea") {
        Hide();
    }
}

void KySettingPanel::TestQuest() {
    KyQuestSystem::Instance().TestUserQuest();
}

void KySettingPanel::OnPressBackBtn(bool prompt) {
    // Sets the guard and reads its old value in one step, so a second press during an open
    // question stops here.
    if (std::exchange(enterOnPressBackBtn_, true)) return;
    const KyPlayerMode mode = KySystem::GetCurrentPlayerMode();
    const auto releaseGuard = [panel = Ref<KySettingPanel>(this)] {
        if (panel) panel->ReleaseBackGuard();
    };
    // A current match is looked for first, so `prompt` makes no difference there.
    if (MatchController* match = MatchController::Current()) {
        match->ClickExitButton(releaseGuard);
    } else if (mode == KyPlayerMode::Multi || prompt) {
        GUIMessageDialog::Show({
            .callback = {*this, [this](DialogResult result) { return OnBackToMMResult(result); }},
            .message = Text(kLeaveQuestion),
            .caption = Text(kLeaveCaption),
            .buttons = MessageBoxButtons::YesNo,
            .onDropped = releaseGuard,
        });
    } else {
        SceneManager::Instance().BackToMM();
        ReleaseBackGuard();
    }
    Hide();
}

bool KySettingPanel::OnBackToMMResult(DialogResult result) {
    // Released before the answer is looked at, so that a No also leaves the back button working.
    ReleaseBackGuard();
    if (result != DialogResult::Yes && result != DialogResult::Ok) return true;
    // The multi mode shows its summary here instead of going straight to the main menu.
    if (KySystem::GetCurrentPlayerMode() == KyPlayerMode::Multi) {
        GuiManager::ShowPanel(GuiManager::Instance().guiMultiSummary);
    } else {
        SceneManager::Instance().BackToMM();
    }
    return true;
}

}  // namespace sb
