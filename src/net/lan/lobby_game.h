#pragma once

#include "engine/scene/signal.h"
#include "net/network_player.h"

namespace sb {

class KyLobbyChat;

// The room in which players meet before a LAN match. It starts and advertises a host, keeps the list of players the
// same on every peer, notices a lost host, and launches the match. The chat is on the same object.
class KyLobbyGame final : public Component {
public:
    using PlayerInfo = LanPlayerInfo;

    void Awake() override;
    void Update() override;

    void EnableLobby();
    // The players count the host. An empty password is none. After an error there is no lobby.
    LanError StartHost(std::string_view password, int numberplayers, std::string name);
    // Only the host's has any effect. It closes the room to newcomers.
    void HostLaunchGame();
    // This device's match scene is there.
    void ReadyToPlay();
    void LeaveLobbyGame();
    int GetCurrentCountPlayer() const { return static_cast<int>(playerList.size()); }

    // Called by peers.
    void addPlayer(const NetworkPlayer& player, const std::string& username);
    void setServerSettings(bool password, int maxPlayers, const std::string& title);
    void playerLeft(const NetworkPlayer& player);
    void launchGame();
    void playerReadyToPlay() { checkedReadyIngame(true); }

    // The session was lost while the lobby was in use.
    Signal<bool> checkDisconnectHost;
    // Something below has changed.
    Signal<bool> checkedUpdate;
    Signal<bool> checkedLoadGame;
    // Once for each peer's ReadyToPlay.
    Signal<bool> checkedReadyIngame;
    // The host shows this player under another name than the one asked for, which looked like a name in use there.
    Signal<const std::string& /*asked*/, const std::string& /*shown*/> checkedRenamed;

    bool lobbyGameActive = false;
    // This device was in a session at the last update.
    bool isHostActive = false;
    // The game time at which the host was last registered.
    double lastRegTime = -60;
    bool launchingGame = false;
    // In order of arrival.
    std::vector<PlayerInfo> playerList;
    std::string playerName;
    int serverMaxPlayers = 2;
    std::string serverName = "Server unname";
    bool serverPasswordProtected = false;

private:
    KyLobbyChat& Chat() const;
    void OnServerInitialized();
    void OnConnectedToServer();
    void OnPlayerDisconnected(const NetworkPlayer& player);
    // How the room shows a newcomer.
    void NameNewcomer(const NetworkPlayer& player, std::string& username) const;
    Routine Leave();
};

}  // namespace sb
