/*
 * Polls the held back and menu keys each frame and, in the main menu, answers the back key with a
 * native exit question. The reply comes as a message to this object by name, and OnMessage matches
 * it against the two event names that went out with the question. A flag marks the question as
 * open, so a key held over many frames asks once.
 */
#include "shell/key_handler.h"

#include "data/localization.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "framework/utils.h"
#include "shell/native_dialog.h"
#include "shell/scenes.h"
#include "shell/transition_manager.h"
#include "ui/menus/setting_panel.h"

namespace sb {
namespace {

constexpr int kExitTitle = 10011;
constexpr int kExitQuestion = 10012;
constexpr int kExit = 10013;
constexpr int kStay = 10014;
constexpr char kExitEvent[] = "OnExitButton";
constexpr char kCancelEvent[] = "OnCancelButton";

}  // namespace

void AndroidKeyHandler::Update() {
    // A question asked while the scene is on its way out would turn up in the next one.
    if (const TransitionManager* transition = TransitionManager::Instance(); transition && transition->IsLeaving()) {
        return;
    }
    if (Input::Get().IsHeld(Key::Back)) {
        OnBackButton();
    } else if (Input::Get().IsHeld(Key::Menu)) {
        OnMenuButton();
    }
}

void AndroidKeyHandler::OnMessage(std::string_view name) {
    if (name == kExitEvent) OnExitButton();
    if (name == kCancelEvent) OnCancelButton();
}

void AndroidKeyHandler::OnBackButton() {
    if (World::Get().SceneName() != KyScenes::MainMenu) {
        if (KySettingPanel* panel = KySettingPanel::Instance()) panel->OnPressBackBtn(true);
    } else if (!isShowingExitConfirmDialog_) {
        // Not cancelable: closing it without an event would leave the flag set, and the back key
        // could not ask again.
        NativeDialogBinding::ShowAlertDialog2(Text(kExitTitle), Text(kExitQuestion), false, Text(kExit), kExitEvent,
                                              Text(kStay), kCancelEvent, Name());
        isShowingExitConfirmDialog_ = true;
    }
}

void AndroidKeyHandler::OnExitButton() {
    KyUtils::QuitGame();
}

}  // namespace sb
