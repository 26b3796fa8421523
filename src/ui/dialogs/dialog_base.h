#pragma once

#include <any>
#include <vector>

#include "engine/scene/game_object.h"

namespace sb {

class UIBaseDialogHandler;

enum class GUIPanelHideAction { Disable, Destroy };

// A dialog's slot in a scene. It loads the content the first time it is shown, takes it through showing and hiding
// with the slot's tween events, and places it in depth by its layer.
class GUIDialogBase : public Component {
public:
    enum class GUIPanelStatus { Invalid, Ok, Showing, Showed, Hiding, Hidden };

    static constexpr std::string_view GUI_PATH_PREFAB = "Prefabs/GUI/";

    // Loads the content unless it is there. False only when an overriding OnInit throws.
    bool Init();
    // Works from any state. False when the content cannot be loaded.
    bool TryShow(std::any parameter = {});
    void Hide(std::any parameter = {});
    void InitialDefaulState();

    bool IsOpen() const { return status == GUIPanelStatus::Showing || status == GUIPanelStatus::Showed; }
    // The draw depth that the content's widgets are raised by.
    int BaseDepth() const { return layer + 50; }

    // For value tweens.
    void OnUpdateAlpha(double alpha);
    void OnResetAlpha();

    // Plays the slot's tween event of that name, and returns how long it takes.
    float DoTween(std::string_view tweenName);
    void ApplyDepthPosition(GameObject* object);
    void SaveActiveState();
    void RestoreActiveState(bool defaultState);

    // Set-up.
    std::string dialogPrefab;
    std::string locationName = "UIContent";
    int layer = 0;
    GUIPanelHideAction hideAction = GUIPanelHideAction::Disable;
    float destroyTimeout = 120;
    float showDelay = 0;
    std::string showTweenName = "show";
    std::string hideTweenName = "hide";
    bool useBlackBolder = false;
    bool isSetupLocation = false;
    Vec2 vectorSetupLocation{0};

    // State.
    GUIPanelStatus status = GUIPanelStatus::Invalid;
    bool isHasAlpha = false;
    Ref<GameObject> guiControlDlg;
    Ref<GameObject> guiControlLocation;
    Ref<UIBaseDialogHandler> uiBaseDialogHandler;

protected:
    // Returns the content, or null.
    virtual GameObject* OnInit();
    // The two Begin hooks return the seconds to wait for their tween.
    virtual float OnBeginShow(const std::any& parameter);
    virtual void OnEndShow();
    virtual float OnBeginHide(const std::any& parameter);
    virtual void OnEndHide(bool /*isDestroy*/) {}

    // Makes the template's instance under the slot, finds its location and raises its widgets. Throws without one.
    GameObject& LoadContent(const std::string& templateName);

private:
    struct SavedFlag {
        Ref<GameObject> object;
        bool active;
    };

    Routine ShowRoutine(std::any parameter);
    Routine HideRoutine(std::any parameter);
    Routine WaitForDestroy();
    void SetStatus(GUIPanelStatus next);
    void SetAlpha(float alpha);
    void StopLocationTweens();

    std::vector<SavedFlag> activeSave_;
    RoutineHandle waitForDestroy_;
};

using GUIPanelStatus = GUIDialogBase::GUIPanelStatus;

}  // namespace sb
