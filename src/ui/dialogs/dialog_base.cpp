/*
 * Takes a dialog's content through loading, showing, hiding and, if so set, delayed destruction.
 * TryShow and Hide change the status at once and leave the waiting to routines, which look at the
 * status again after each wait and give up if another call has changed it. Whoever cuts a phase
 * short calls its end hook, so the routine that gives up does not. The active flags saved on
 * hiding are put back on the next show.
 */
#include "ui/dialogs/dialog_base.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/resources.h"
#include "engine/tween/tween_event.h"
#include "engine/ui/widget.h"
#include "ui/dialogs/dialog_handler.h"
#include "ui/dialogs/gui_manager.h"

namespace sb {
namespace {

constexpr int kFrontLayer = 15;

}  // namespace

bool GUIDialogBase::Init() {
    if (status != GUIPanelStatus::Invalid) return true;
    try {
        guiControlDlg = OnInit();
    } catch (const std::exception& error) {
        Log::Error("Init GUI panel - Init {}Exception - {}", TypeName(typeid(*this)), error.what());
        return false;
    }
    // Without content the status stays Invalid although Init returns true, so TryShow tests the
    // status, and its next call tries to load again.
    if (guiControlDlg) SetStatus(GUIPanelStatus::Ok);
    return true;
}

bool GUIDialogBase::TryShow(std::any parameter) {
    Init();
    // A dialog shown again within destroyTimeout keeps its content.
    waitForDestroy_.Stop();
    if (status == GUIPanelStatus::Invalid) return false;

    // Finishes the interrupted hide here, because HideRoutine will find the status changed and
    // leave. InitialDefaulState also leaves the status at Hiding, so the first show after it calls
    // OnEndHide too.
    if (status == GUIPanelStatus::Hiding) {
        StopLocationTweens();
        OnEndHide(hideAction == GUIPanelHideAction::Destroy);
    }
    if (!IsOpen()) {
        SetStatus(GUIPanelStatus::Showing);
        RestoreActiveState(true);
        if (std::exchange(isHasAlpha, false)) OnResetAlpha();
    }
    // Runs for an open dialog as well, so a repeated call passes its new parameter to OnBeginShow.
    StartRoutine(ShowRoutine(std::move(parameter)));
    return true;
}

void GUIDialogBase::Hide(std::any parameter) {
    if (status == GUIPanelStatus::Showing) {
        StopLocationTweens();
        OnEndShow();
    }
    if (IsOpen()) {
        SetStatus(GUIPanelStatus::Hiding);
        // Has to come before HideRoutine switches the content off, or the next show would restore
        // it as inactive.
        SaveActiveState();
        StartRoutine(HideRoutine(std::move(parameter)));
    }
    GuiManager::Instance().CheckShowBorder();
}

void GUIDialogBase::InitialDefaulState() {
    // Needs Init to have run: once the status is not Invalid, Init loads nothing.
    SetStatus(GUIPanelStatus::Hiding);
    SaveActiveState();
    if (guiControlDlg) guiControlDlg->SetActive(false);
}

Routine GUIDialogBase::ShowRoutine(std::any parameter) {
    if (showDelay > 0) co_await Seconds(showDelay);
    // Hide may have been called during the delay.
    if (!IsOpen()) co_return;
    if (isSetupLocation && guiControlLocation) {
        guiControlLocation->SetLocalPosition({vectorSetupLocation, guiControlLocation->LocalPosition().z});
    }
    const float wait = OnBeginShow(parameter);
    GuiManager::Instance().CheckShowBorder();
    if (wait > 0) {
        co_await Seconds(wait);
    } else {
        co_await NextFrame();
    }
    // Hide has already called OnEndShow if it came during the wait; a dialog that was fully shown
    // before stops here too.
    if (status != GUIPanelStatus::Showing) co_return;
    OnEndShow();
    SetStatus(GUIPanelStatus::Showed);
}

Routine GUIDialogBase::HideRoutine(std::any parameter) {
    const float wait = OnBeginHide(parameter);
    if (wait > 0) {
        co_await Seconds(wait);
    } else {
        co_await NextFrame();
    }
    if (status != GUIPanelStatus::Hiding) co_return;
    const bool destroys = hideAction == GUIPanelHideAction::Destroy;
    OnEndHide(destroys);
    guiControlDlg->SetActive(false);
    SetStatus(GUIPanelStatus::Hidden);
    if (destroys) waitForDestroy_ = StartRoutine(WaitForDestroy());
}

Routine GUIDialogBase::WaitForDestroy() {
    co_await Seconds(destroyTimeout);
    guiControlDlg->DestroyImmediate();
    // The next content starts as its template has it, not with every object switched on.
    activeSave_.clear();
    // Invalid makes the next Init load the content afresh.
    SetStatus(GUIPanelStatus::Invalid);
}

GameObject* GUIDialogBase::OnInit() {
    try {
        GameObject& content = LoadContent(dialogPrefab);
        uiBaseDialogHandler = Object().GetInChildren<UIBaseDialogHandler>(Inactive::Include);
        return &content;
    } catch (const std::exception& error) {
        Log::Error("Error:{}", error.what());
        return nullptr;
    }
}

GameObject& GUIDialogBase::LoadContent(const std::string& templateName) {
    const Template* source = Resources::Get().LoadTemplate(std::string(GUI_PATH_PREFAB) + templateName);
    if (!source) throw std::runtime_error("there is no dialog \"" + templateName + "\"");
    GameObject& content = source->Instantiate(&Object());
    guiControlLocation = content.FindChild(locationName);
    // Uses the layer as it is at loading: with layer 3, a widget of depth 2 goes to 55. Later
    // changes to the layer do not reach the widgets.
    for (Widget* widget : content.GetAllInChildren<Widget>(Inactive::Include)) widget->depth += BaseDepth();
    // A notice closes in the middle of play, which is no time to allocate.
    activeSave_.reserve(Object().Descendants().size());
    return content;
}

float GUIDialogBase::OnBeginShow(const std::any& parameter) {
    if (uiBaseDialogHandler) uiBaseDialogHandler->OnBeginShow(parameter);
    ApplyDepthPosition(guiControlLocation);
    GuiManager::Instance().CheckShowBorder();
    return DoTween(showTweenName);
}

void GUIDialogBase::OnEndShow() {
    // Sets the depth again, in case the show tween has moved the location in Z.
    ApplyDepthPosition(guiControlLocation);
    GuiManager::Instance().CheckShowBorder();
}

float GUIDialogBase::OnBeginHide(const std::any& parameter) {
    if (uiBaseDialogHandler) uiBaseDialogHandler->OnBeginHide(parameter);
    return DoTween(hideTweenName);
}

float GUIDialogBase::DoTween(std::string_view tweenName) {
    TweenEvent* event = tweenName.empty() ? nullptr : TweenEvent::Find(Object(), tweenName);
    if (!event) return 0;
    // A value tween plays on the slot, whose OnUpdateAlpha can receive it; other kinds play on the
    // content's location.
    GameObject* target = event->description.kind == TweenEvent::Kind::Value ? &Object() : guiControlLocation.Get();
    if (target) event->Play(*target);
    return event->description.time.value_or(TweenEvent::kDefaultTime);
}

void GUIDialogBase::ApplyDepthPosition(GameObject* object) {
    if (!object) return;
    layer = std::min(layer, kFrontLayer);
    // Higher layers come out at lower Z: layer 0 gives -20, layer 3 gives -50, and 15 gives -170.
    // A negative layer is placed like 15 but keeps its value.
    const int z = -(10 * (layer < 0 ? kFrontLayer : layer) + 20);
    object->SetLocalPosition({Vec2(object->LocalPosition()), z});
}

void GUIDialogBase::SaveActiveState() {
    if (!guiControlDlg) return;
    activeSave_.clear();
    Object().Walk(Inactive::Include, [this](GameObject& object) {
        activeSave_.push_back({object, object.IsActiveSelf()});
    });
}

void GUIDialogBase::RestoreActiveState(bool defaultState) {
    // Nothing saved means fresh content, which keeps its template's flags. Otherwise, objects
    // added since the save get defaultState.
    if (activeSave_.empty()) return;
    // From the leaves up, so that nothing wakes only to be switched off again.
    const std::vector<GameObject*> objects = Object().Descendants();
    for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
        const auto saved =
            std::ranges::find_if(activeSave_, [&](const SavedFlag& flag) { return flag.object == *object; });
        (*object)->SetActive(saved == activeSave_.end() ? defaultState : saved->active);
    }
}

void GUIDialogBase::OnUpdateAlpha(double alpha) {
    SetAlpha(Clamp01(static_cast<float>(alpha)));
    // Tells the next show from a closed state to reset the alpha that a tween has left behind.
    isHasAlpha = true;
}

void GUIDialogBase::OnResetAlpha() {
    SetAlpha(0.99f);
}

void GUIDialogBase::SetAlpha(float alpha) {
    if (!guiControlDlg) return;
    for (Panel* panel : guiControlDlg->GetAllInChildren<Panel>(Inactive::Include)) panel->alpha = alpha;
}

// A dialog on its way out takes no clicks, or a double tap would answer it twice.
void GUIDialogBase::SetStatus(GUIPanelStatus next) {
    status = next;
    Object().GetOrAdd<Panel>().interactable = IsOpen();
}

void GUIDialogBase::StopLocationTweens() {
    if (guiControlLocation) Tween::StopAll(*guiControlLocation);
}

}  // namespace sb
