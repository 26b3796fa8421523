/*
 * Keeps the room's chat and, on the host, the list of who may speak in it under which name. A
 * guest sends its name once on connecting; the host settles the final name, stores it with the
 * sender and announces the arrival. Later lines from guests are checked against that list. Every
 * line, local or received, ends in ApplyGlobalChatText, which signals the dialog and stores it.
 */
#include "net/lan/lobby_chat.h"

#include <fmt/core.h>

#include "framework/utils.h"
#include "net/lan/lan_calls.h"
#include "net/lan/room_names.h"

namespace sb {

void KyLobbyChat::Awake() {
    Peers& peers = Peers::Get();
    peers.serverInitialized.Connect(*this, [this] { OnServerInitialized(); });
    peers.connectedToServer.Connect(*this, [this] { OnConnectedToServer(); });
    peers.playerConnected.Connect(*this, [this](const NetworkPlayer& player) { OnPlayerConnected(player); });
    peers.playerDisconnected.Connect(*this, [this](const NetworkPlayer& player) { OnPlayerDisconnected(player); });
    peers.disconnectedFromServer.Connect(*this, [this] { EndChat(); });
    peers.Handle(
        LanCalls::kApplyGlobalChatText, *this,
        [this](const NetworkPlayer&, const std::string& name, const std::string& text) {
            ApplyGlobalChatText(name, text);
        },
        [this](const NetworkPlayer& sender, std::string& name, const std::string&) {
            return NameSpeaker(sender, name);
        });
    peers.Handle(LanCalls::kTellServerOurName, *this,
                 [this](const NetworkPlayer& sender, const std::string& name) { TellServerOurName(name, sender); });
}

void KyLobbyChat::InitChat() {
    // Read anew for each session, so a name edited in between is used.
    playerName = KyUtils::GetPlayerName();
    chatEntries.clear();
}

void KyLobbyChat::OnServerInitialized() {
    InitChat();
    // Cleared before the host enters itself. The host is therefore first in the list, and its name
    // is taken before any guest asks.
    playerList.clear();
    TellServerOurName(playerName, Peers::Get().LocalPlayer());
}

void KyLobbyChat::OnConnectedToServer() {
    InitChat();
    Peers::Get().Call(LanCalls::kTellServerOurName, playerName);
}

void KyLobbyChat::TellServerOurName(const std::string& asked, const NetworkPlayer& sender) {
    if (!Peers::Get().IsServer()) return;
    // Only a sender's first name counts: a repeat neither renames the player nor announces it
    // again.
    if (std::ranges::count(playerList, sender, &KyLobbyPlayerNode::networkPlayer) > 0) return;
    // Nobody may pass for another player, nor for the notices. The host's own name is as the host has it.
    std::vector<std::string> taken;
    for (const KyLobbyPlayerNode& node : playerList) taken.push_back(node.playerName);
    // If the host is Ann and a guest asks for Ann, taken holds "Ann" and the guest comes in under
    // a different name.
    const std::string name = sender == Peers::Get().LocalPlayer() ? asked : RoomNames::TellApart(asked, taken);
    // A line without a name is the host's information, so nobody may come in under none.
    if (name.empty()) return;
    // This entry is what later lets the player speak, as NameSpeaker looks the sender up here.
    playerList.push_back({name, sender});
    AddInfoMessage(name + " joined the chat");
}

void KyLobbyChat::OnPlayerConnected(const NetworkPlayer& player) {
    AddInfoMessage(fmt::format("Player connected from: {}:{}", player.ipAddress, player.port));
}

void KyLobbyChat::OnPlayerDisconnected(const NetworkPlayer& player) {
    AddInfoMessage(fmt::format("Player disconnected from: {}:{}", player.ipAddress, player.port));
    // Frees the name for the next player who asks for it.
    std::erase_if(playerList, [&](const KyLobbyPlayerNode& node) { return node.networkPlayer == player; });
}

// A guest speaks under the name it gave when it came in, and only the host gives information.
bool KyLobbyChat::NameSpeaker(const NetworkPlayer& sender, std::string& name) const {
    const auto node = std::ranges::find(playerList, sender, &KyLobbyPlayerNode::networkPlayer);
    // A sender without an entry is refused, and so is an empty name, which would pass for the
    // host's information.
    if (name.empty() || node == playerList.end()) return false;
    // The list decides, not the message: a player entered as Ann who sends a line as Bob still
    // appears as Ann.
    name = node->playerName;
    return true;
}

void KyLobbyChat::Post(const std::string& name, const std::string& text) {
    // The remote call reaches only the others, so the speaker's own line is applied here. A host
    // still alone makes no call.
    ApplyGlobalChatText(name, text);
    if (Peers::Get().ConnectionCount() > 0) Peers::Get().Call(LanCalls::kApplyGlobalChatText, name, text);
}

void KyLobbyChat::ApplyGlobalChatText(const std::string& name, const std::string& text) {
    KyLobbyChatEntry entry{name, text};
    // Has to precede the push, which moves the entry away.
    chatEventAdded(entry);
    chatEntries.push_back(std::move(entry));
    // One line is added at a time, so dropping one is enough to stay within the limit; the oldest
    // goes first.
    if (chatEntries.size() > kKeptEntries) chatEntries.pop_front();
}

}  // namespace sb
