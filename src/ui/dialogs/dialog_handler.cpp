/*
 * Prepares dialog content and separate UI roots as they wake, pointing their anchors, inactive
 * ones included, at the GuiManager's camera.
 */
#include "ui/dialogs/dialog_handler.h"

#include "engine/ui/widget.h"
#include "ui/dialogs/gui_manager.h"

namespace sb {
namespace {

void BindAnchorsToUiCamera(GameObject& root) {
    for (Anchor* anchor : root.GetAllInChildren<Anchor>(Inactive::Include)) {
        anchor->camera = GuiManager::Instance().GetUICamera();
    }
}

}  // namespace

void UIBaseDialogHandler::Awake() {
    // Comes first, so an overriding OnInit finds the anchors bound and uiPanel looked up.
    Initial();
    OnInit();
}

void UIBaseDialogHandler::Initial() {
    BindAnchorsToUiCamera(Object());
    if (!uiPanel) uiPanel = Object().Get<Panel>();
}

void UIRootBase::Awake() {
    Object().SetLocalScale(GuiManager::Instance().Object().LocalScale());
    BindAnchorsToUiCamera(Object());
}

}  // namespace sb
