/*
 * Drives the room dialog from making or entering a room to loading the match. The parameter given
 * at show time picks the page; afterwards the dialog holds no room state of its own that matters,
 * but redraws from the lobby and the chat whenever their signals fire. Its buttons only ask those
 * two to act, and the answers come back through the same signals. The connections last from show
 * to hide, so both ends have to stay paired.
 */
#include "net/lan/join_room.h"

#include "data/localization.h"
#include "engine/core/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_list.h"
#include "net/lan/lan_network.h"
#include "net/lan/lobby_game.h"
#include "net/lan/room_names.h"
#include "shell/scene_manager.h"
#include "shell/scenes.h"
#include "ui/dialogs/gui_manager.h"
#include "ui/dialogs/message_dialog.h"

namespace sb {
namespace {

constexpr int kRoomPlayers = 2;
constexpr int kDefaultNameCount = 1000;
constexpr int kPortInUseText = 25020;
constexpr int kMatchCaption = 25021;
constexpr int kOkText = 2001;

// Needs KyLanNetwork::Initial to have found the lobby, since the reference is taken without a
// check. The same holds for Chat().
KyLobbyGame& Lobby() {
    return *KyLanNetwork::Instance().kyLobbyGame;
}

KyLobbyChat& Chat() {
    return *KyLanNetwork::Instance().kyLobbyChat;
}

}  // namespace

void UIJoinRoom::OnInit() {
    chatInput->submitted.Connect(*this, [this] { OnSendChat(); });
}

// A parameter that is missing or of another type makes the cast return null. The player then gets
// an error message, and its OK leads back to the list of hosts.
void UIJoinRoom::OnBeginShow(const std::any& parameter) {
    if (const auto* data = std::any_cast<JoinRoomData>(&parameter)) {
        joinRoomData = *data;
        switch (data->uiJoinRoomState) {
            case UIJoinRoomState::CreateRoom: OnCreateRoom(); break;
            case UIJoinRoomState::OwnerWaitStart: OnOwnerJoinRoom(); break;
            // A guest shown without a host record gets the facts of a default one until the lobby
            // reports.
            case UIJoinRoomState::QuestWaitStart: OnQuestJoinRoom(data->hostData.value_or(HostRecord())); break;
        }
    } else {
        GUIMessageDialog::Show({.callback = {*this, [this](DialogResult result) { return OnErrorHappen(result); }},
                                .message = " There are something wrong, please try again !",
                                .caption = "Notion",
                                .okText = "OK"});
    }
    // Done for the create page too, so the signals are already connected when OnCreateHost starts
    // the host from there.
    Subscribe();
    chatContent->Clear();
}

void UIJoinRoom::OnBeginHide(const std::any& /*parameter*/) {
    Unsubscribe();
}

// Dropping the old connections first keeps one of each, even if the dialog is shown again without
// a hide in between.
void UIJoinRoom::Subscribe() {
    Unsubscribe();
    Chat().chatEventAdded.Connect(*this, [this](const auto& entry) { OnChatAdd(entry); });
    Lobby().checkedUpdate.Connect(*this, [this](bool changed) { OnUpdateUIAdd(changed); });
    Lobby().checkedLoadGame.Connect(*this, [this](bool launched) { OnCheckedLoadGame(launched); });
    Lobby().checkedRenamed.Connect(
        *this, [this](const std::string& asked, const std::string& shown) { OnRenamed(asked, shown); });
}

void UIJoinRoom::Unsubscribe() {
    Chat().chatEventAdded.Disconnect(*this);
    Lobby().checkedUpdate.Disconnect(*this);
    Lobby().checkedLoadGame.Disconnect(*this);
    Lobby().checkedRenamed.Disconnect(*this);
}

void UIJoinRoom::OnClick(GameObject& clicked) {
    const std::string& name = clicked.Name();
    if (name == "BtnCreateHost") return OnCreateHost();
    if (name == "BtnClose") return OnClose();
    if (name == "BtnStartGame") return OnStartGame();
    if (name == "BtnSend") return OnSendChat();
}

void UIJoinRoom::OnCreateRoom() {
    objectCreate->SetActive(true);
    objectJoin->SetActive(false);
    // A name already in the field stays, so the player's own choice survives a return to this
    // page. An empty field gets a random one, such as "Server 417".
    if (serverName->Text().empty()) serverName->SetText(fmt::format("Server {}", rand.Next(kDefaultNameCount)));
}

void UIJoinRoom::OnOwnerJoinRoom() {
    ShowRoomPage(true);
}

void UIJoinRoom::OnQuestJoinRoom(const HostRecord& hostData) {
    ShowRoomPage(false);
    titleName->SetText(hostData.gameName);
    // Until the host has answered; the labels would otherwise tell of the room before.
    ShowRoomFacts(hostData.connectedPlayers, hostData.playerLimit, hostData.passwordProtected);
}

// Exactly one of the two pages is visible, and on this one either the start button or the hint for
// guests.
void UIJoinRoom::ShowRoomPage(bool asOwner) {
    objectCreate->SetActive(false);
    objectJoin->SetActive(true);
    btnAccessGame->SetActive(asOwner);
    guestHint->SetActive(!asOwner);
    chatInput->SetFocus(true);
}

void UIJoinRoom::OnCreateHost() {
    Log::Warning("OnCreateHost");
    // An earlier session has to end before a new host starts. Reset also clears isGameFinish,
    // which would otherwise silence reports of a lost connection.
    KyLanNetwork::Instance().Reset();
    // On failure the lobby stays disabled and the create page stays up, with its fields as typed
    // for another attempt.
    if (Lobby().StartHost(serverPass->Text(), kRoomPlayers, serverName->Text()) != LanError::NoError) {
        return Inform(Text(kPortInUseText));
    }
    Lobby().EnableLobby();
    OnOwnerJoinRoom();
    titleName->SetText(serverName->Text());
}

void UIJoinRoom::OnStartGame() {
    Log::Info("ONStart");
    // Nothing is loaded here: OnCheckedLoadGame does that once the lobby signals the launch. With
    // one player in the room, 1 >= 2 fails and only the message appears.
    if (Lobby().GetCurrentCountPlayer() >= KyLanNetwork::MINIMUM_PLAYER_TOPLAY) return Lobby().HostLaunchGame();
    Inform("SEA BRAWL Multiplay just start when have at least 2 Fisher");
}

void UIJoinRoom::Inform(std::string message) {
    GUIMessageDialog::Show({.callback = {*this, [this](DialogResult result) { return OnInfo(result); }},
                            .message = std::move(message),
                            .caption = "Information",
                            .okText = "OK"});
}

// A name reserved for notices and a name already taken get different texts. Both are filled with
// the name asked for, made visible, and then the one shown instead.
void UIJoinRoom::OnRenamed(const std::string& asked, const std::string& shown) {
    const FilledText<2> why = RoomNames::IsNotices(asked) ? kNameOfNoticesText : kNameTakenText;
    GUIMessageDialog::Show({.callback = {*this, [](DialogResult) { return true; }},
                            .message = Text(why, RoomNames::Visible(asked), shown),
                            .caption = Text(kMatchCaption),
                            .okText = Text(kOkText)});
}

// Reached from the send button and from submitting the field. Focus returns to the field so that
// the next line can be typed at once.
void UIJoinRoom::OnSendChat() {
    if (chatInput->Text().empty()) return;
    Chat().AddChatMessage(chatInput->Text());
    chatInput->SetText("");
    chatInput->SetFocus(true);
}

void UIJoinRoom::OnClose() {
    Lobby().LeaveLobbyGame();
    GuiManager::ShowPanel(GuiManager::Instance().guiLanMultiPlayer);
    GuiManager::HidePanel(GuiManager::Instance().guiJoinRoomHandler);
}

void UIJoinRoom::OnChatAdd(const KyLobbyChat::KyLobbyChatEntry& entry) {
    // Information from the host carries no name and is shown as, for example, "[System]: Ann
    // joined the chat".
    chatContent->Add(fmt::format("[{}]: {}", entry.name.empty() ? "System" : entry.name, entry.text));
}

void UIJoinRoom::OnUpdateUIAdd(bool /*changed*/) {
    // The signal's flag is not needed, because all three facts are read afresh from the lobby.
    ShowRoomFacts(Lobby().GetCurrentCountPlayer(), Lobby().serverMaxPlayers, Lobby().serverPasswordProtected);
}

void UIJoinRoom::ShowRoomFacts(int players, int limit, bool hasPassword) {
    currentNumber->SetText(fmt::format("{}/{}", players, limit));
    passProtected->SetText(hasPassword ? "YES" : "NO");
}

void UIJoinRoom::OnCheckedLoadGame(bool /*launched*/) {
    Log::Info("OnCheckedLoadGame");
    SceneManager::Instance().LoadScene(KyScenes::Online);
    GuiManager::HidePanel(GuiManager::Instance().guiJoinRoomHandler);
}

bool UIJoinRoom::OnErrorHappen(DialogResult result) {
    // Any result other than OK leaves the dialog open.
    if (result == DialogResult::Ok) OnClose();
    return true;
}

}  // namespace sb
