/*
 * Opens and closes dialogs through slots that may be empty, and keeps one backdrop object behind
 * the frontmost open dialog that asks for it. CheckShowBorder finds that dialog by having
 * FrontDialogWithBackdrop walk the active objects below the manager. Nothing about open dialogs is
 * remembered between calls.
 */
#include "ui/dialogs/gui_manager.h"

#include "engine/ui/widget.h"

namespace sb {
namespace {

constexpr float kBackdropGap = 2;

}  // namespace

void GuiManager::ShowPanel(GUIDialogBase* dialog, std::any parameter) {
    if (dialog) dialog->TryShow(std::move(parameter));
}

void GuiManager::HidePanel(GUIDialogBase* dialog, std::any parameter) {
    if (dialog) dialog->Hide(std::move(parameter));
}

void GuiManager::HidePanelAfterTime(GUIDialogBase* dialog, float seconds) {
    // The timer holds a Ref and not the bare pointer, so that a dialog destroyed in the meantime
    // reads as empty and the late hide does nothing.
    Instance().After(seconds, [slot = Ref<GUIDialogBase>(dialog)] { HidePanel(slot); });
}

void GuiManager::CheckShowBorder() {
    if (!blackBorder) return;
    const GUIDialogBase* front = FrontDialogWithBackdrop();
    const GameObject* location = front ? front->guiControlLocation.Get() : nullptr;
    blackBorder->SetActiveRecursively(location != nullptr);
    if (!location) return;
    blackBorder->SetPosition({Vec2(blackBorder->Position()), location->Position().z});
    // The line above took over the dialog's z and kept x and y; this steps back from it by the
    // gap.
    blackBorder->SetLocalPosition(blackBorder->LocalPosition() + kForward * kBackdropGap);
    if (auto* widget = blackBorder->Get<Widget>()) widget->depth = front->BaseDepth();
}

GUIDialogBase* GuiManager::FrontDialogWithBackdrop() const {
    GUIDialogBase* front = nullptr;
    const auto isNearer = [&](const GUIDialogBase& dialog) {
        return dialog.guiControlLocation && front->guiControlLocation &&
               dialog.guiControlLocation->Position().z < front->guiControlLocation->Position().z;
    };
    Object().Walk(Inactive::Skip, [&](const GameObject& object) {
        auto* dialog = object.Get<GUIDialogBase>();
        // The comparison is strict, so of two dialogs at the same z the one met first stays in
        // front.
        if (dialog && dialog->useBlackBolder && dialog->IsOpen() && (!front || isNearer(*dialog))) front = dialog;
    });
    return front;
}

}  // namespace sb
