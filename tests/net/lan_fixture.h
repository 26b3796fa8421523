#pragma once

#include <map>

#include "net/lan/lan_calls.h"
#include "net/lan/lan_network.h"
#include "net/lan/lobby_game.h"
#include "support/game_test.h"

namespace sb::test {

// Another machine on the game's network, played by the test: it makes what calls it is told to, and counts those it
// gets.
struct Friend {
    explicit Friend(TestLan& neighbour);

    // Opens a room as the game would.
    void Host(const std::string& room, std::string_view password = "", int guests = 1);
    void Act(const KyNetEvent_Logic& action);

    TestLan lan;
    Peers peers{lan};
    std::map<std::string_view, int> calls;
    std::vector<std::string> chat;
    std::vector<std::unique_ptr<KyNetEvent_Logic>> actions;
};

// The game as "Ann", with the list of hosts open, and her friend "Bob".
class LanGameTest : public GameTest {
protected:
    void SetUp() override;

    // Lets calls go there and back.
    void Exchange();
    void CreateRoom();
    void LetBobIn();
    void JoinBob();
    // These end with the match scene loaded, and nobody ready yet.
    void LaunchAsHost();
    void LaunchAsGuest();
    // From there to the frame in which the match starts.
    void StartMatch();

    static KyLobbyGame& Lobby() { return *KyLanNetwork::Instance().kyLobbyGame; }
    static std::string Message() { return TextAt("UIMessageDialog/messageText"); }
    void Answer() { Click("UIMessageDialog/Btn01"); }

    Friend bob{devices.lan};
};

}  // namespace sb::test
