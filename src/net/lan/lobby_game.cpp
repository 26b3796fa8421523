/*
 * Session events from Peers lead to remote calls, and the handlers of those calls change the
 * room's state, so even the host's own place goes through kAddPlayer. Handlers that change the
 * player list raise checkedUpdate afterwards. Update compares this frame's session state with the
 * last one to notice a lost host, which makes the order of writes to isHostActive and
 * lobbyGameActive matter. EnableLobby resets the room and has to run before a server is started.
 */
#include "net/lan/lobby_game.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/utils.h"
#include "net/lan/lan_calls.h"
#include "net/lan/lan_network.h"
#include "net/lan/lobby_chat.h"
#include "net/lan/room_names.h"

namespace sb {
namespace {

constexpr int kMostPlayers = 32;
constexpr double kRegisterInterval = 20;
// Longer than kRegisterInterval, so that a new lobby is due for registration at once.
constexpr double kLongAgo = 3600;
constexpr float kLeaveSeconds = 0.3f;

}  // namespace

void KyLobbyGame::Awake() {
    Peers& peers = Peers::Get();
    peers.serverInitialized.Connect(*this, [this] { OnServerInitialized(); });
    peers.connectedToServer.Connect(*this, [this] { OnConnectedToServer(); });
    peers.playerDisconnected.Connect(*this, [this](const NetworkPlayer& player) { OnPlayerDisconnected(player); });
    // The second function gets the name by reference and may rewrite it. addPlayer later compares
    // the name it receives with the one asked for to notice this.
    peers.Handle(
        LanCalls::kAddPlayer, *this,
        [this](const NetworkPlayer&, const NetworkPlayer& player, const std::string& username) {
            addPlayer(player, username);
        },
        [this](const NetworkPlayer&, const NetworkPlayer& player, std::string& username) {
            NameNewcomer(player, username);
            // True whatever the name was: a clash changes the name and does not turn the player
            // away.
            return true;
        });
    peers.Handle(LanCalls::kSetServerSettings, *this, &KyLobbyGame::setServerSettings);
    peers.Handle(LanCalls::kPlayerLeft, *this, &KyLobbyGame::playerLeft);
    peers.Handle(LanCalls::kLaunchGame, *this, &KyLobbyGame::launchGame);
    peers.Handle(LanCalls::kPlayerReadyToPlay, *this, &KyLobbyGame::playerReadyToPlay);
    // A guest takes a place in the room as it joins the list of players.
    peers.SeatOn(LanCalls::kAddPlayer);
}

KyLobbyChat& KyLobbyGame::Chat() const {
    return *Object().Get<KyLobbyChat>();
}

void KyLobbyGame::Update() {
    Peers& peers = Peers::Get();
    if (peers.IsServer() && Time::GameTime() - lastRegTime > kRegisterInterval) {
        lastRegTime = Time::GameTime();
        peers.RegisterHost(KyLanNetwork::GAME_NAME_INLAN, serverName, "No description");
    }
    // The exchange yields the previous state, so a loss is seen in one update only. LeaveLobbyGame
    // clears lobbyGameActive first, which keeps a wanted departure from being reported as a lost
    // host.
    const bool wasInSession = std::exchange(isHostActive, peers.IsInSession());
    if (wasInSession && !isHostActive && lobbyGameActive) checkDisconnectHost(true);
}

void KyLobbyGame::EnableLobby() {
    playerName = KyUtils::GetPlayerName();
    // At game time 5 this gives -3595. The next update of a server then sees 3600 seconds gone by,
    // more than 20, and registers without waiting.
    lastRegTime = Time::GameTime() - kLongAgo;
    launchingGame = false;
    Chat().InitChat();
    // Forgets the session of an earlier lobby, which Update could otherwise report as lost in this
    // one.
    isHostActive = false;
    lobbyGameActive = true;
    Log::Warning("Init Lobby Game");
}

LanError KyLobbyGame::StartHost(std::string_view password, int numberplayers, std::string name) {
    Log::Warning("StartHost: {} players, {}", numberplayers, name);
    serverPasswordProtected = !password.empty();
    serverName = std::move(name);
    // Comes before StartServer, because OnServerInitialized sends the playerName that is set here.
    EnableLobby();
    // The host needs no connection to itself: 4 players make 3 connections, 0 players are raised
    // to 1 and make none, and 50 are cut to 32 and make 31.
    const int connections = std::clamp(numberplayers, 1, kMostPlayers) - 1;
    const LanError error = Peers::Get().StartServer(connections, KyLanNetwork::GAME_SERVER_PORT, password);
    // A failed start leaves no session, so the lobby is switched off again. Listeners are told in
    // either case.
    lobbyGameActive = Peers::Get().IsInSession();
    checkedUpdate(true);
    return error;
}

void KyLobbyGame::OnServerInitialized() {
    Log::Warning("OnServerInitialized:{},{}", playerName, serverName);
    Peers& peers = Peers::Get();
    // Emptied before the call, as addPlayer ignores a player who is already listed and counts old
    // entries against the limit.
    playerList.clear();
    peers.Call(LanCalls::kAddPlayer, peers.LocalPlayer(), playerName);
    // Adds back the host's place that StartHost took off: 3 connections are announced as 4
    // players.
    peers.Call(LanCalls::kSetServerSettings, peers.HasPassword(), peers.MaxConnections() + 1, serverName);
}

void KyLobbyGame::OnConnectedToServer() {
    playerList.clear();
    // Read afresh, because addPlayer may have replaced it with the name shown in an earlier room.
    playerName = KyUtils::GetPlayerName();
    // Noted now, as the host may be gone again before the next update.
    isHostActive = true;
    Peers::Get().Call(LanCalls::kAddPlayer, Peers::Get().LocalPlayer(), playerName);
}

void KyLobbyGame::OnPlayerDisconnected(const NetworkPlayer& player) {
    Peers::Get().Call(LanCalls::kPlayerLeft, player);
    Chat().AddChatMessage("A player left the lobby");
}

void KyLobbyGame::HostLaunchGame() {
    Peers& peers = Peers::Get();
    if (!peers.IsServer()) return;
    // Newcomers are shut out first, so that the set of players is settled when the launch call
    // goes out.
    peers.SetMaxConnections(Peers::kNoNewcomers);
    peers.UnregisterHost();
    peers.Call(LanCalls::kLaunchGame);
    checkedUpdate(true);
}

// Nobody may pass for another player, nor for the notices.
void KyLobbyGame::NameNewcomer(const NetworkPlayer& player, std::string& username) const {
    std::vector<std::string> taken;
    for (const PlayerInfo& info : playerList) {
        // The player's own entry is left out, or a repeated call would clash with itself and gain
        // a number.
        if (info.player != player) taken.push_back(info.username);
    }
    username = RoomNames::TellApart(username, taken);
}

void KyLobbyGame::addPlayer(const NetworkPlayer& player, const std::string& username) {
    // No peer may take two places, nor a host list more players than any room holds.
    if (std::ranges::count(playerList, player, &PlayerInfo::player) > 0 || GetCurrentCountPlayer() >= kMostPlayers)
        return;
    Log::Info("got addplayer:{}", username);
    playerList.push_back({username, player});
    const Peers& peers = Peers::Get();
    // Only a client's own entry matters here. A name other than the one sent means that the room
    // changed it, and the chat must then use the same one.
    if (peers.IsClient() && player == peers.LocalPlayer() && username != playerName) {
        const std::string asked = std::exchange(playerName, username);
        Chat().playerName = username;
        // Lost blanks are not worth a notice: " Ann" shown as "Ann" stays silent, while "Ann"
        // shown as "Ann (2)" is reported.
        if (!RoomNames::LookAlike(asked, username)) checkedRenamed(asked, username);
    }
    checkedUpdate(true);
}

void KyLobbyGame::setServerSettings(bool password, int maxPlayers, const std::string& title) {
    // A count out of range, such as 0 or 33, drops the whole message, and the title and password
    // flag keep their old values too.
    if (maxPlayers < 1 || maxPlayers > kMostPlayers) return;
    serverMaxPlayers = maxPlayers;
    serverName = title;
    serverPasswordProtected = password;
}

void KyLobbyGame::playerLeft(const NetworkPlayer& player) {
    // A player who is not listed removes nothing, but the signal is raised all the same.
    std::erase_if(playerList, [&](const PlayerInfo& info) { return info.player == player; });
    Peers::Get().RemoveBufferedCalls(player);
    checkedUpdate(true);
}

void KyLobbyGame::launchGame() {
    // Set before the signals, so that their listeners already see it. EnableLobby clears it.
    launchingGame = true;
    checkedLoadGame(true);
    checkedUpdate(true);
}

void KyLobbyGame::ReadyToPlay() {
    Log::Warning("ReadyToPlay: {} connections", Peers::Get().ConnectionCount());
    Peers::Get().Call(LanCalls::kPlayerReadyToPlay);
}

void KyLobbyGame::LeaveLobbyGame() {
    lobbyGameActive = false;
    StartRoutine(Leave());
}

Routine KyLobbyGame::Leave() {
    Log::Warning("Disconnect from host, or shutdown host");
    // Read before Disconnect, which ends the session in question. Without a session the chat is
    // cleared with no wait.
    const bool wasInSession = Peers::Get().IsInSession();
    // This also gives up an attempt to connect, which would otherwise seat a player who has left.
    Peers::Get().Disconnect();
    if (wasInSession) co_await Seconds(kLeaveSeconds);
    Chat().EndChat();
    Log::Warning("Disconnect");
}

}  // namespace sb
