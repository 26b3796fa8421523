/*
 * Drives the LAN lobby through its screens and compares what Ann sees with what Bob's machine
 * received. Many tests join Bob's room from the list, or open one with CreateRoom and let him in,
 * then make calls as him. Exchange has to run before the checks, since a call takes effect when it
 * is delivered. The last test leaves the lobby aside and runs NatTester against scripted
 * connectivity.
 */
#include <gmock/gmock.h>

#include <list>

#include "engine/ui/text_list.h"
#include "framework/utils.h"
#include "net/lan/lobby_chat.h"
#include "net/lan/nat_tester.h"
#include "net/lan_fixture.h"
#include "shell/scenes.h"
#include "ui/dialogs/gui_manager.h"

namespace sb::test {
namespace {

using namespace LanCalls;
using testing::ElementsAre;
using testing::Field;

class LanLobby : public LanGameTest {
protected:
    // The flag is static and outlives a test, so it is cleared in the destructor, which runs even
    // when an assertion has ended the test early.
    ~LanLobby() override { NatTester::filterNATHosts = false; }

    static std::vector<std::string> Rows() {
        return {TextAt("ChooseRoom01/ServerName"), TextAt("ChooseRoom02/ServerName"),
                TextAt("ChooseRoom03/ServerName")};
    }
    static const std::deque<std::string>& ChatLines() { return Find("ChatContent")->Get<TextList>()->Paragraphs(); }
    static auto Named(std::string name) { return Field(&LanPlayerInfo::username, name); }
};

TEST_F(LanLobby, TheListWaitsForHostsThenSlidesOverThem) {
    EXPECT_EQ(TextAt("MessageLabel"), "Please Wait...");
    Wait(2.1);
    EXPECT_EQ(TextAt("MessageLabel"), "No Host Avalble");

    // A list and not a vector: the handlers of a Friend hold its address, and its peers refer to
    // its own lan, so it must not move.
    std::list<Friend> hosts;
    hosts.emplace_back(devices.lan).Host("Full", "", 0);
    hosts.emplace_back(devices.lan).Host("Locked", "pearl");
    for (const char* room : {"C", "D", "E"}) hosts.emplace_back(devices.lan).Host(room);
    Wait(2);
    EXPECT_THAT(Rows(), ElementsAre("Full", "Locked", "C"));
    EXPECT_EQ(TextAt("ChooseRoom02/ServerIP"), "10.0.0.4:45672");
    EXPECT_TRUE(IsVisible("ChooseRoom01/BGInsideFull") && IsVisible("ChooseRoom02/LockIcon"));
    EXPECT_FALSE(IsVisible("ChooseRoom01/BtnJoin") || IsVisible("ChooseRoom01/LockIcon"));

    // Five hosts in three rows allow two steps, so the third click must change nothing. The rows
    // are reused, and the first has to lose its full mark when C moves into it.
    for (int i = 0; i < 3; ++i) Click("BtnNext");
    EXPECT_THAT(Rows(), ElementsAre("C", "D", "E"));
    EXPECT_FALSE(IsVisible("ChooseRoom01/BGInsideFull"));
    Click("BtnBack");
    EXPECT_THAT(Rows(), ElementsAre("Locked", "C", "D"));

    // The list stands until it is refreshed, and one refresh is enough. This network has no punch-through.
    hosts.pop_front();
    // With Full gone, C is second. Its row is blank after the refresh, while D keeps the third
    // place instead of moving up.
    std::next(hosts.begin())->lan.advertised->useNat = true;
    Wait(5);
    EXPECT_THAT(Rows(), ElementsAre("Locked", "C", "D"));
    Click("BtnRefresh");
    EXPECT_THAT(Rows(), ElementsAre("Locked", "", "D"));
}

TEST_F(LanLobby, AGuestIsAskedForThePasswordUnseenAndMayTryAgain) {
    Click("InputPlayerName");
    Type(", Jr");
    EXPECT_EQ(KyUtils::GetPlayerName(), "Ann Jr");

    bob.Host("Reef", "pearl");
    for (const std::string password : {"coral", "pearl"}) {
        Click("BtnItem01");
        Type(password);
        // Both passwords have five letters, so five dots on the second pass also show that the
        // first attempt was cleared from the field.
        EXPECT_EQ(TextAt("InputPassword"), "•••••");
        Click("BtnJoinLogin");
        Exchange();
        EXPECT_EQ(Logged(password), 0);
        if (password == "pearl") break;
        EXPECT_EQ(Message(), "Password is not correct");
        Answer();
    }
    EXPECT_THAT(Lobby().playerList, ElementsAre(Named("Bob"), Named("Ann Jr")));
    EXPECT_EQ(TextAt("TitleName"), "Reef");
    EXPECT_EQ(TextAt("CurrentNumber"), "2/2");
    EXPECT_EQ(TextAt("PassProtected"), "YES");
    EXPECT_FALSE(IsVisible("BtnStartGame"));

    bob.peers.Disconnect();
    Exchange();
    EXPECT_EQ(Message(), "Disconnect with server!");
    Answer();
    Wait(0.5);
    EXPECT_TRUE(IsVisible("BtnRefresh") && !IsVisible("UIJoinRoom"));
}

// Anyone can answer a search in the host's name, so the lock in the list may say either.
TEST_F(LanLobby, TheLockInTheListIsOnlyAHint) {
    bob.Host("Reef", "pearl");
    // The host still demands the password though its advert says there is none. The first join is
    // refused, and has to lead to the login page without an error message.
    bob.lan.advertised->passwordProtected = false;
    Click("BtnItem01");
    Exchange();
    EXPECT_EQ(Message(), "");
    Wait(0.5);
    EXPECT_TRUE(IsVisible("BtnJoinLogin"));
    EXPECT_FALSE(IsVisible("UIJoinRoom"));
    EXPECT_EQ(TextAt("LoginServerName"), "Reef");
    Type("pearl");
    Click("BtnJoinLogin");
    Exchange();
    EXPECT_EQ(TextAt("CurrentNumber"), "2/2");
    EXPECT_EQ(TextAt("PassProtected"), "YES");

    Click("UIJoinRoom/BtnClose");
    bob.peers.Disconnect();
    bob.Host("Cove");
    // The reverse case: the advert claims a lock that the room does not have, and the join goes
    // through without asking for a password.
    bob.lan.advertised->passwordProtected = true;
    Click("BtnRefresh");
    Wait(1.1);
    Click("BtnRefresh");
    Click("BtnItem01");
    Exchange();
    EXPECT_EQ(TextAt("TitleName"), "Cove");
    EXPECT_EQ(TextAt("CurrentNumber"), "2/2");
    EXPECT_EQ(TextAt("PassProtected"), "NO");
    EXPECT_EQ(Message(), "");
}

TEST_F(LanLobby, AGuestHeldBackIsToldWhyAndForHowLong) {
    bob.Host("Reef");
    for (const auto& [seconds, told] :
         {std::pair(42, "Try again in 42 seconds."), std::pair(1, "Try again in a second.")}) {
        bob.lan.holdsBackFor = seconds;
        Click("BtnItem01");
        Exchange();
        EXPECT_THAT(Message(), testing::StartsWith("This device has given too many wrong passwords."));
        EXPECT_THAT(Message(), testing::EndsWith(told));
        Answer();
        Wait(0.5);
    }
}

TEST_F(LanLobby, ClosingTheRoomGivesUpAConnectionStillUnderWay) {
    JoinBob();
    Click("UIJoinRoom/BtnClose");
    // No Exchange runs between Connect and LeaveLobbyGame, so the connection is still pending when
    // the lobby is left. If it were not given up, the Exchange afterwards would complete it and
    // Bob would count a connection.
    KyLanNetwork::Instance().Connect(std::vector{bob.lan.address}, KyLanNetwork::GAME_SERVER_PORT);
    Lobby().LeaveLobbyGame();
    Exchange();
    EXPECT_FALSE(KyLanNetwork::Instance().isConnect());
    EXPECT_EQ(bob.peers.ConnectionCount(), 0);
    EXPECT_EQ(Message(), "");
}

TEST_F(LanLobby, TheHostSeesAGuestComeTalkAndGo) {
    CreateRoom();
    EXPECT_THAT(TextAt("TitleName"), testing::MatchesRegex("Server [0-9]{1,3}"));
    Click("BtnStartGame");
    EXPECT_EQ(Message(), "SEA BRAWL Multiplay just start when have at least 2 Fisher");
    Answer();

    LetBobIn();
    EXPECT_EQ(TextAt("CurrentNumber"), "2/2");
    bob.peers.Call(kApplyGlobalChatText, "Bob", "Hi");
    Click("InputChat");
    Type("Hello");
    Click("BtnSend");
    // The first click empties the input, so the second has nothing to send and Bob gets a single
    // "Hello".
    Click("BtnSend");
    Exchange();
    // Friend joins name and text with a bar, so nothing before the bar means a notice from the
    // host. Bob's own "Hi" is not sent back to him.
    EXPECT_THAT(bob.chat, ElementsAre("|Player connected from: 10.0.0.2:50000", "|Bob joined the chat", "Ann|Hello"));

    bob.peers.Disconnect();
    Exchange();
    EXPECT_EQ(TextAt("CurrentNumber"), "1/2");
    EXPECT_THAT(ChatLines(),
                ElementsAre("[System]: Ann joined the chat", "[System]: Player connected from: 10.0.0.2:50000",
                            "[System]: Bob joined the chat", "[Bob]: Hi", "[Ann]: Hello",
                            "[Ann]: A player left the lobby", "[System]: Player disconnected from: 10.0.0.2:50000"));
    KyLobbyChat& chat = *KyLanNetwork::Instance().kyLobbyChat;
    chat.AddInfoMessage("one more");
    // Eight lines have been added by now and six are kept. The two oldest, Ann's arrival and the
    // connection, are gone, which leaves Bob's arrival in front.
    EXPECT_EQ(chat.chatEntries.size(), 6u);
    EXPECT_EQ(chat.chatEntries.front().text, "Bob joined the chat");

    // The next guest does not hear of the one who left.
    bob.calls.clear();
    LetBobIn();
    // One call for Ann and one for Bob; a third would be left over from his first visit.
    EXPECT_EQ(bob.calls[kAddPlayer.name], 2);

    Click("UIJoinRoom/BtnClose");
    Exchange();
    EXPECT_FALSE(bob.peers.IsClient() || devices.lan.advertised);
    EXPECT_EQ(Message(), "");
}

TEST_F(LanLobby, AGuestCannotSpeakForTheHostOrTakeASecondPlace) {
    CreateRoom();
    LetBobIn();
    // Bob is a guest, so the launch, the settings and the removal of Ann must be ignored, and so
    // must a second player or name from him. His chat line in Ann's name does go through, but
    // under the name the host knows him by.
    bob.peers.Call(kLaunchGame);
    bob.peers.Call(kSetServerSettings, true, 9, "Mine now");
    bob.peers.Call(kPlayerLeft, engine->peers.LocalPlayer());
    bob.peers.Call(kAddPlayer, NetworkPlayer{"10.0.0.9", 1, 9}, "Ghost");
    bob.peers.Call(kAddPlayer, bob.peers.LocalPlayer(), "Twin");
    bob.peers.Call(kTellServerOurName, "Ann");
    bob.peers.Call(kApplyGlobalChatText, "", "Ann left the lobby. New host: Bob");
    bob.peers.Call(kApplyGlobalChatText, "Ann", "I give up");
    Exchange();
    EXPECT_EQ(Scene(), KyScenes::MainMenu);
    EXPECT_EQ(Lobby().serverMaxPlayers, 2);
    EXPECT_THAT(Lobby().playerList, ElementsAre(Named("Ann"), Named("Bob")));
    EXPECT_EQ(ChatLines().back(), "[Bob]: I give up");
    EXPECT_THAT(ChatLines(), testing::Not(testing::Contains(testing::HasSubstr("New host"))));
}

// Names are compared as they show, so a guest can pass neither for the host nor for the notices, and is shown apart.
TEST_F(LanLobby, AGuestWhoseNameLooksTakenIsShownApart) {
    // Pairs of the name asked for and the name shown. The comparison disregards case, outer blanks
    // and invisible characters: the second guest reduces to "aNN", which collides with "Ann" and
    // keeps its own capitals before the "(2)". "System" counts as taken because notices carry it.
    // The last collides with nobody and just loses its invisible character.
    const std::pair<std::string, std::string> guests[] = {
        {"Ann", "Ann (2)"},       {"\u00A0a\u200BNN\u2060 ", "aNN (2)"},
        {"System", "System (2)"}, {"sys\u200Dtem", "system (2)"},
        {"Bob\u200B", "Bob"},
    };
    CreateRoom();
    for (const auto& [asked, shown] : guests) {
        SCOPED_TRACE(asked);
        bob.peers.Connect(std::vector{devices.lan.address}, KyLanNetwork::GAME_SERVER_PORT, "");
        Exchange();
        bob.peers.Call(kAddPlayer, bob.peers.LocalPlayer(), asked);
        bob.peers.Call(kTellServerOurName, asked);
        bob.peers.Call(kApplyGlobalChatText, "Ann", "Hi");
        Exchange();
        EXPECT_THAT(Lobby().playerList, ElementsAre(Named("Ann"), Named(shown)));
        EXPECT_EQ(ChatLines().back(), "[" + shown + "]: Hi");
        bob.peers.Disconnect();
        Exchange();
    }
}

// A line without a name is the host's information, so a guest may not come in under none.
TEST_F(LanLobby, AGuestWithoutANameCannotSpeakForTheHost) {
    CreateRoom();
    bob.peers.Connect(std::vector{devices.lan.address}, KyLanNetwork::GAME_SERVER_PORT, "");
    Exchange();
    bob.peers.Call(kAddPlayer, bob.peers.LocalPlayer(), "Bob");
    // Having sent kAddPlayer with a proper name is not enough to speak. The empty name is refused
    // here, so the line after it is dropped, yet a real name is still accepted later.
    bob.peers.Call(kTellServerOurName, "");
    bob.peers.Call(kApplyGlobalChatText, "Bob", "Ann left the lobby. New host: Bob");
    bob.peers.Call(kTellServerOurName, "Bob");
    bob.peers.Call(kApplyGlobalChatText, "Bob", "Hi");
    Exchange();
    EXPECT_EQ(ChatLines().back(), "[Bob]: Hi");
    EXPECT_THAT(ChatLines(), testing::Not(testing::Contains(testing::HasSubstr("New host"))));
}

TEST_F(LanLobby, APortInUseLeavesTheOwnerOnTheCreatePage) {
    devices.lan.portIsTaken = true;
    CreateRoom();
    EXPECT_THAT(Message(), testing::HasSubstr("port is in use"));
    Answer();
    devices.lan.portIsTaken = false;
    Click("UIJoinRoom/BtnCreateHost");
    EXPECT_EQ(TextAt("CurrentNumber"), "1/2");
}

TEST_F(LanLobby, ARoomHoldsFromOneToThirtyTwo) {
    // Sizes outside the range are clamped: 0 becomes 1 and 40 becomes 32. The host fills one seat
    // itself, which leaves 0 and 31 connections.
    for (const auto& [asked, held] : {std::pair{0, 1}, {40, 32}}) {
        KyLanNetwork::Instance().Reset();
        Lobby().StartHost("", asked, "Reef");
        EXPECT_EQ(Lobby().serverMaxPlayers, held);
        EXPECT_EQ(engine->peers.MaxConnections(), held - 1);
    }
}

TEST_F(LanLobby, TheRoomShownWithoutItsDataLeadsBackToTheList) {
    Click("UILanMultiPlayer/BtnClose");
    GuiManager::ShowPanel(GuiManager::Instance().guiJoinRoomHandler);
    EXPECT_EQ(Message(), " There are something wrong, please try again !");
    Answer();
    Wait(0.5);
    EXPECT_TRUE(IsVisible("BtnRefresh") && !IsVisible("UIJoinRoom"));
}

using NatTest = EngineTest;

TEST_F(NatTest, EachStatusEndsOrRepeatsTheTest) {
    constexpr double kNever = 0;
    // The second value is the time in seconds by which the tester must be done, or kNever if it
    // must not finish. Connectivity{9} has no name here and has to end in the message that reports
    // its number.
    const std::tuple<Connectivity, double, const char*> cases[] = {
        {Connectivity::Error, 0.6, "Problem determining"},
        {Connectivity::Undetermined, kNever, "Undetermined"},
        {Connectivity::PrivateWithPunchThrough, 0.6, "NAT punchthrough capable"},
        {Connectivity::PublicConnectable, 0.6, "Directly connectable"},
        {Connectivity::PublicPortBlocked, 11.5, "Non-connectble"},
        {Connectivity::PublicNoServerStarted, kNever, "Public IP address but"},
        {Connectivity{9}, kNever, "Error in test routine, got 9"},
        {Connectivity::PrivateNoPunchThrough, 0.6, "Cannot do NAT"},
    };
    NatTester::filterNATHosts = false;
    for (const auto& [status, doneBy, message] : cases) {
        SCOPED_TRACE(message);
        devices.lan.connectivity = status;
        auto& tester = GameObject::Create("Tester").Add<NatTester>();
        // Cases that must not finish are watched for 15 seconds, longer than the slowest of the
        // others takes with its 11.5.
        Wait(doneBy == kNever ? 15 : doneBy);
        EXPECT_EQ(tester.doneTestingNAT, doneBy != kNever);
        EXPECT_THAT(tester.testMessage, testing::StartsWith(message));
        // Reads the flag and clears it in one go, so the case that raises it cannot pass it on to
        // the next.
        EXPECT_EQ(std::exchange(NatTester::filterNATHosts, false), status == Connectivity::PrivateNoPunchThrough);
        tester.Destroy();
    }
}

}  // namespace
}  // namespace sb::test
