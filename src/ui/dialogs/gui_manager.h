#pragma once

#include <any>

#include "framework/singleton.h"
#include "ui/dialogs/dialog_base.h"

namespace sb {

class Camera;
class GUIMessageDialog;

// A scene's UI camera, dialog slots and the dark backdrop behind the frontmost dialog. There is no stack: any number of
// dialogs may be open. A slot is empty in a scene that does not offer its dialog; showing or hiding it does nothing.
class GuiManager final : public SingletonMono<GuiManager> {
public:
    static void ShowPanel(GUIDialogBase* dialog, std::any parameter = {});
    static void HidePanel(GUIDialogBase* dialog, std::any parameter = {});
    static void HidePanelAfterTime(GUIDialogBase* dialog, float seconds);

    Camera* GetUICamera() const { return uiCamera; }
    // Puts the backdrop just behind the nearest open dialog that wants it, or switches it off.
    void CheckShowBorder();
    void CloseAllWindow() {}

    Ref<Camera> uiCamera;
    Ref<GameObject> blackBorder;

    Ref<GUIMessageDialog> guiMessageDialogHandler;
    Ref<GUIDialogBase> guiAchievesHandler;
    Ref<GUIDialogBase> guiOptionDialogHandler;
    Ref<GUIDialogBase> guiJoinRoomHandler;
    Ref<GUIDialogBase> guiLanMultiPlayer;
    Ref<GUIDialogBase> guiShopHandler;
    Ref<GUIDialogBase> guiGiftCode;
    Ref<GUIDialogBase> guiDailyGift;
    Ref<GUIDialogBase> guiOnlinePlay;
    Ref<GUIDialogBase> guiHelp;
    Ref<GUIDialogBase> guiLevelUp;
    Ref<GUIDialogBase> guiScore;
    Ref<GUIDialogBase> guiQuestDetail;
    Ref<GUIDialogBase> guiMultiSummary;
    Ref<GUIDialogBase> guiRating;
    Ref<GUIDialogBase> guiCardExchange;
    Ref<GUIDialogBase> guiLuckyGold;

private:
    GUIDialogBase* FrontDialogWithBackdrop() const;
};

}  // namespace sb
