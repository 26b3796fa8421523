#pragma once

#include <deque>

#include "engine/net/peers.h"

namespace sb {

// The lobby's chat. Typed lines go to every other peer; the server announces who comes and goes.
class KyLobbyChat final : public Component {
public:
    // One without a name is a line of information.
    struct KyLobbyChatEntry {
        std::string name;
        std::string text;
    };

    struct KyLobbyPlayerNode {
        std::string playerName;
        NetworkPlayer networkPlayer;
    };

    static constexpr std::size_t kKeptEntries = 6;

    void Awake() override;

    void InitChat();
    void EndChat() { chatEntries.clear(); }
    void AddInfoMessage(const std::string& text) { Post("", text); }
    void AddChatMessage(const std::string& text) { Post(playerName, text); }

    // Called by peers.
    void TellServerOurName(const std::string& asked, const NetworkPlayer& sender);
    void ApplyGlobalChatText(const std::string& name, const std::string& text);

    Signal<const KyLobbyChatEntry&> chatEventAdded;
    std::string playerName;
    // Kept by the server alone.
    std::vector<KyLobbyPlayerNode> playerList;
    // The newest lines, oldest first.
    std::deque<KyLobbyChatEntry> chatEntries;

private:
    bool NameSpeaker(const NetworkPlayer& sender, std::string& name) const;
    void Post(const std::string& name, const std::string& text);
    void OnServerInitialized();
    void OnConnectedToServer();
    void OnPlayerConnected(const NetworkPlayer& player);
    void OnPlayerDisconnected(const NetworkPlayer& player);
};

}  // namespace sb
