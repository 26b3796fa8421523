#pragma once

#include <array>
#include <span>

#include "net/online/room.h"
#include "ui/dialogs/dialog_handler.h"
#include "ui/dialogs/message_box.h"

namespace sb {

class KySocketClient;
class Label;

// The main menu's room picker. It greys out the rooms that the player cannot afford; a tap on another starts the join,
// which after a short search seats the computer as the opponent.
class UIOnlinePlay final : public UIBaseDialogHandler {
public:
    enum class UIOnlineTab { TabBetNormal = 1, TabDiamond = 2 };

    void Start() override;
    // The parameter is the UIOnlineTab to open.
    void OnBeginShow(const std::any& parameter) override;
    void OnClick(GameObject& clicked) override;

    void OnOpen();
    void OnTabPlayBet();
    void OnTabDiamondBet();
    // These two count the rooms of the open tab from 1.
    void OnBetItemClick(int index);
    void ShowWaiting(int idx);

    // Gives up the join, and hides the picker.
    void OnClose();
    void OnCloseFunc();
    bool OnCloseResult(DialogResult result);
    bool OnErrorClose(DialogResult result);
    void OnNetworkError(bool failed);
    void OnServerFull(bool /*full*/) {}

    Ref<GameObject> tabPlayBet;
    Ref<GameObject> tabPlayDiamond;
    Ref<Label> labelMessage;
    Ref<GameObject> waitingObject;
    // The grey covers of the rooms.
    std::array<Ref<GameObject>, 6> disableBG;
    std::array<Ref<GameObject>, 3> disableBGDiamond;

    UIOnlineTab uiOnlineTab = UIOnlineTab::TabBetNormal;
    SocketJoinRoomType roomType = SocketJoinRoomType::none;
    bool isSelected = false;
    bool isReadyConnect = false;

private:
    std::span<const Ref<GameObject>> Covers() const;
    int RoomTypeAt(int index) const;
    bool CanAfford(int index) const;
    void CoverRoomsOutOfReach();
    static void ShowLock(GameObject& cover, bool isLocked);

    Routine StartJoinRoom();
    Routine StartJoinRoomAI();
    Routine TimeOutJoinRoom();
    void StopJoining();

    Ref<KySocketClient> client_;
    // The three routines run one after another.
    RoutineHandle joining_;
};

}  // namespace sb
