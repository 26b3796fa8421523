#pragma once

#include <optional>

#include "engine/core/random.h"
#include "net/lan/lobby_chat.h"
#include "ui/dialogs/dialog_handler.h"
#include "ui/dialogs/message_box.h"

namespace sb {

class InputField;
class Label;
class TextList;

// Making a room, waiting in one's own, or waiting in another's as its guest.
enum class UIJoinRoomState { CreateRoom, OwnerWaitStart, QuestWaitStart };

// The LAN room's dialog: the page that creates a host, and the page on which players chat until the owner starts.
class UIJoinRoom final : public UIBaseDialogHandler {
public:
    // The parameter it is shown with.
    struct JoinRoomData {
        UIJoinRoomState uiJoinRoomState = UIJoinRoomState::CreateRoom;
        std::optional<HostRecord> hostData;
    };

    void OnInit() override;
    void OnBeginShow(const std::any& parameter) override;
    void OnBeginHide(const std::any& parameter) override;
    void OnClick(GameObject& clicked) override;

    // The three views.
    void OnCreateRoom();
    void OnOwnerJoinRoom();
    void OnQuestJoinRoom(const HostRecord& hostData);

    void OnCreateHost();
    void OnStartGame();
    void OnSendChat();
    void OnClose();

    void OnChatAdd(const KyLobbyChat::KyLobbyChatEntry& entry);
    void OnUpdateUIAdd(bool changed);
    void OnCheckedLoadGame(bool launched);
    bool OnErrorHappen(DialogResult result);
    bool OnInfo(DialogResult /*result*/) { return true; }

    // Set-up.
    Ref<InputField> serverName;
    Ref<InputField> serverPass;
    Ref<Label> titleName;
    Ref<Label> currentNumber;
    Ref<Label> passProtected;
    Ref<InputField> chatInput;
    Ref<TextList> chatContent;
    Ref<GameObject> objectCreate;
    Ref<GameObject> objectJoin;
    Ref<GameObject> btnAccessGame;
    // Stands where the owner has the start button.
    Ref<GameObject> guestHint;

    Random rand;
    JoinRoomData joinRoomData;

private:
    void Subscribe();
    void Unsubscribe();
    void ShowRoomPage(bool asOwner);
    void ShowRoomFacts(int players, int limit, bool hasPassword);
    void Inform(std::string message);
    // The host shows this player under another name, and the player is told why.
    void OnRenamed(const std::string& asked, const std::string& shown);
};

}  // namespace sb
