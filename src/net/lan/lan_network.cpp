/*
 * Holds the device's LAN connection together: it starts attempts, passes match calls to and from
 * the peers, and decides what the player hears when a connection fails. An attempt only begins in
 * the connect methods; a failure arrives later in OnFailedToConnect. Two flags set at the start,
 * withoutPassword_ and isTrying_, tell that handler which kind of attempt failed. Most ways out
 * end in ReturnToBrowser, which works from any scene.
 */
#include "net/lan/lan_network.h"

#include "data/localization.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "net/lan/host_browser.h"
#include "net/lan/lan_calls.h"
#include "net/lan/lobby_chat.h"
#include "net/lan/lobby_game.h"
#include "shell/scene_manager.h"
#include "shell/scenes.h"
#include "ui/dialogs/gui_manager.h"
#include "ui/dialogs/message_dialog.h"

namespace sb {
namespace {

// Seconds, or one.
constexpr int kHeldBackForASecondText = 25031;

}  // namespace

void KyLanNetwork::Awake() {
    Initial();
    Peers& peers = Peers::Get();
    peers.failedToConnect.Connect(*this, [this](LanError error) { OnFailedToConnect(error); });
    peers.Handle(LanCalls::kStartGame, *this, &KyLanNetwork::StartGame);
    peers.Handle(LanCalls::kSycnData, *this, &KyLanNetwork::SycnData);
}

// Can be called again: parts already set are kept, and the early return keeps DisconnectHost from
// being connected to the lobby a second time.
void KyLanNetwork::Initial() {
    remotePort[0] = GAME_SERVER_PORT;
    if (!kyLobbyChat) kyLobbyChat = Object().Get<KyLobbyChat>();
    if (kyLobbyGame) return;
    kyLobbyGame = Object().Get<KyLobbyGame>();
    if (kyLobbyGame) kyLobbyGame->checkDisconnectHost.Connect(*this, [this](bool lost) { DisconnectHost(lost); });
}

LanError KyLanNetwork::ConnectWithPassword(std::span<const std::string> serverIp, int port, std::string_view password) {
    remoteIP = std::vector(serverIp.begin(), serverIp.end());
    remotePort[0] = port;
    // Must come before the new attempt, as it disconnects. It also clears isTrying_, so a failure
    // of this attempt is not taken for that of an earlier silent try.
    Reset();
    withoutPassword_ = password.empty();
    const LanError error = Peers::Get().Connect(remoteIP, port, password);
    // NoError means only that the attempt has begun. The lobby is enabled already, so a later
    // failure has to leave it again.
    if (error == LanError::NoError) kyLobbyGame->EnableLobby();
    return error;
}

LanError KyLanNetwork::TryWithoutPassword(std::span<const std::string> serverIp, int port) {
    const LanError error = Connect(serverIp, port);
    // Set after Connect, because the Reset inside it clears the flag.
    isTrying_ = error == LanError::NoError;
    return error;
}

void KyLanNetwork::EndTry(bool giveUp) {
    // The exchange makes a second call harmless, and without a running try the lobby is left
    // alone. A try that succeeded ends with giveUp false and keeps its connection.
    if (std::exchange(isTrying_, false) && giveUp) kyLobbyGame->LeaveLobbyGame();
}

void KyLanNetwork::Reset() {
    isGameFinish = false;
    isTrying_ = false;
    Peers::Get().UnregisterHost();
    Peers::Get().Disconnect();
}

bool KyLanNetwork::isConnect() const {
    return Peers::Get().IsInSession();
}

std::vector<HostRecord> KyLanNetwork::GetHostServer() {
    LanDevice& lan = Engine::Get().devices.lan;
    lan.SearchHosts(GAME_NAME_INLAN);
    return lan.Hosts();
}

bool KyLanNetwork::IsMatchLaunched() const {
    // False as well while no lobby has been found.
    return kyLobbyGame && kyLobbyGame->lobbyGameActive && kyLobbyGame->launchingGame;
}

void KyLanNetwork::CallStartGame() {
    // Runs on the host too, whose own match starts through the same StartGame as the guest's.
    Peers::Get().Call(LanCalls::kStartGame);
}

void KyLanNetwork::SendSycnData(const KyLanCapturePackage& package) {
    // The call is restricted to the player it names, so package.player has to be the sender
    // itself. It goes to the others only, and the sender does not replay its own actions.
    Peers::Get().Call(LanCalls::kSycnData, package.player, package.data);
}

void KyLanNetwork::OnFailedToConnect(LanError error) {
    Log::Error("Failed To Connect info: {}", ToString(error));
    // The player is on the password page meanwhile, and hears of what the typed password brings.
    if (isTrying_) return EndTry(true);
    if (isGameFinish) return;
    // Only an attempt that brought no password leads to the question. A wrong typed one gets a
    // message instead.
    if (error == LanError::InvalidPassword && withoutPassword_) return AskForPassword();
    std::string message = error == LanError::InvalidPassword ? "Password is not correct" : "Connect server failed";
    if (error == LanError::TooManyAttempts) {
        const int seconds = Peers::Get().SecondsBeforeRetry();
        // With 5 seconds left the text is filled with 5; with 1 or less the fixed text for a
        // single second is used.
        message = seconds > 1 ? Text(kHeldBackText, seconds) : Text(kHeldBackForASecondText);
    }
    GUIMessageDialog::Show({.callback = {*this, [this](DialogResult result) { return OnDisconnectProcess(result); }},
                            .message = std::move(message),
                            .caption = "Notice",
                            .okText = "OK"});
}

// The list showed the host open, and it is not: so the player is asked for the password, as for a locked one.
void KyLanNetwork::AskForPassword() {
    kyLobbyGame->LeaveLobbyGame();
    GuiManager::HidePanel(GuiManager::Instance().guiJoinRoomHandler);
    GuiManager::ShowPanel(GuiManager::Instance().guiLanMultiPlayer, UILanMultiPlayer::PasswordNeeded{});
}

void KyLanNetwork::DisconnectHost(bool /*disconnected*/) {
    // The match controller sets isGameFinish ten seconds before the end, so in a match of 100
    // seconds a host lost after second 90 raises no message.
    if (isGameFinish) return;
    GUIMessageDialog::Show({.callback = {*this, [this](DialogResult result) { return OnDisconnectResult(result); }},
                            .message = "Disconnect with server!",
                            .caption = "Notice",
                            .okText = "OK"});
}

bool KyLanNetwork::OnDisconnectResult(DialogResult result) {
    if (result == DialogResult::Ok) ReturnToBrowser();
    return true;
}

void KyLanNetwork::ReturnToBrowser() {
    kyLobbyGame->LeaveLobbyGame();
    GuiManager::HidePanel(GuiManager::Instance().guiJoinRoomHandler);
    // The wait spans a scene change, so it runs on this object, which outlives the scenes.
    StartRoutine(ShowBrowserInMenu());
}

// The browser is one of the menu's dialogs, so it can only be shown once that scene is there.
Routine KyLanNetwork::ShowBrowserInMenu() {
    // When the menu is already there, nothing is loaded and the list appears without a wait.
    if (World::Get().SceneName() != KyScenes::MainMenu) SceneManager::Instance().LoadScene(KyScenes::MainMenu);
    while (World::Get().SceneName() != KyScenes::MainMenu) co_await NextFrame();
    GuiManager::ShowPanel(GuiManager::Instance().guiLanMultiPlayer);
}

}  // namespace sb
