#pragma once

#include <array>

#include "engine/core/random.h"
#include "framework/singleton.h"
#include "net/capture.h"
#include "ui/dialogs/message_box.h"

namespace sb {

class KyLobbyChat;
class KyLobbyGame;

// The LAN session. It finds and joins hosts, carries a match's start and actions, and tells the player when the
// connection fails. It lives for the whole run, on one object with the lobby and the chat.
class KyLanNetwork final : public SingletonMono<KyLanNetwork> {
public:
    static constexpr char GAME_NAME_INLAN[] = "REZ_SEABRAWL";
    static constexpr int GAME_SERVER_PORT = 45672;
    // Seconds.
    static constexpr int TIME_PLAYING_ONLAN = 100;
    static constexpr int MINIMUM_PLAYER_TOPLAY = 2;

    // The clock that stamps captured actions.
    static void SetNetworkTime() { NetworkClock::Restart(); }
    static float GetNetworkTime() { return NetworkClock::Now(); }

    void Awake() override;
    // Takes the lobby and the chat from its own object, unless they are set.
    void Initial();

    // The connection completes, or fails, later. Where the host turns out to need a password that the attempt did not
    // bring, the player is asked for it in the list of hosts.
    LanError Connect(std::span<const std::string> serverIp, int port) {
        return ConnectWithPassword(serverIp, port, "");
    }
    LanError ConnectWithPassword(std::span<const std::string> serverIp, int port, std::string_view password);
    // The same without a password, to a host that the list shows locked, while the player is asked for one: the list
    // may be wrong. Only a success is heard of.
    LanError TryWithoutPassword(std::span<const std::string> serverIp, int port);
    bool IsTryingWithoutPassword() const { return isTrying_; }
    // The player has left the password page, or the try has succeeded.
    void EndTry(bool giveUp);
    // Ends any session.
    void Reset();
    bool isConnect() const;
    // Searches, and returns the hosts that have answered earlier searches.
    std::vector<HostRecord> GetHostServer();

    // Whether the host has launched a match that this device has not yet left.
    bool IsMatchLaunched() const;
    void SetGameState(bool finished) { isGameFinish = finished; }
    void CallStartGame();
    void SendSycnData(const KyLanCapturePackage& package);
    // What those two calls run on their receivers.
    void StartGame() { actionStartGame(true); }
    void SycnData(const NetworkPlayer& player, const Bytes& data) { actionGameLog({player, data}); }

    void DisconnectHost(bool disconnected);
    bool OnDisconnectResult(DialogResult result);
    bool OnDisconnectProcess(DialogResult result) { return OnDisconnectResult(result); }
    // Leaves the lobby for the list of hosts in the main menu, from any scene.
    void ReturnToBrowser();

    Ref<KyLobbyChat> kyLobbyChat;
    Ref<KyLobbyGame> kyLobbyGame;
    // The match is over or nearly so, and a lost connection is no longer worth a word.
    bool isGameFinish = false;
    // The last host tried.
    std::vector<std::string> remoteIP = std::vector<std::string>(3);
    std::array<int, 3> remotePort{};
    Random rand;
    Signal<const KyLanCapturePackage&> actionGameLog;
    Signal<bool> actionStartGame;

private:
    void OnFailedToConnect(LanError error);
    void AskForPassword();

    bool withoutPassword_ = false;
    bool isTrying_ = false;
    Routine ShowBrowserInMenu();
};

}  // namespace sb
