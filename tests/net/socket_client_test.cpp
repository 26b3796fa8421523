/*
 * Tests the socket client on a fake transport: requests are compared as the exact text sent, and
 * answers are fed in as raw frames. Received frames are queued, possibly by a second thread, and
 * reach their listeners when a later step or a direct call dispatches them. The remaining tests
 * cover the room record, the handshake that yields the socket address, and the manager's
 * replacement of its client.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <numeric>
#include <thread>

#include "net/fake_transport.h"
#include "net/online/online_manager.h"
#include "support/engine_test.h"

namespace sb {
namespace {

using testing::ElementsAre;
using Member = KyUserOnlinePlay;

class SocketClient : public test::EngineTest {
protected:
    SocketClient() {
        client.checkedUserOnlineReady.Connect(client, [this](int count) { readyCounts.push_back(count); });
        client.networkError.Connect(client, [this](bool) { ++networkErrors; });
    }

    // Declared before the client, whose initialiser uses it; members are initialised in the order
    // of their declaration.
    KyOnlineManager& manager = KyOnlineManager::Instance();
    test::FakeTransport& client = manager.Object().Add<test::FakeTransport>();
    std::vector<int> readyCounts;
    int networkErrors = 0;
};

TEST_F(SocketClient, ARoomRecordStartsAfreshAndRefusesListsThatDisagree) {
    KyRoomOnlinePlay room;
    const auto init = [&](int type, const char* names, const char* ids, const char* locations) {
        return room.Init("r", type, 0, 100, 1, 0, names, ids, locations, 1);
    };
    EXPECT_TRUE(init(7, "x$$y", "8$$9", "0$$1"));
    EXPECT_TRUE(room.isDiamondRoom);
    // Empty entries between separators are dropped and spaces around a number are ignored. The
    // same record is used again, so members or a diamond flag left from the call before would
    // show.
    EXPECT_TRUE(init(6, "a$$$$b", "1$$2$$", " 1 $$2"));
    EXPECT_FALSE(room.isDiamondRoom);
    EXPECT_THAT(room.listPlayer, ElementsAre(Member{"a", "1", 1}, Member{"b", "2", 2}));

    // Lists of unequal length are refused before a member is added. A location that is no number
    // is noticed only on reaching it, so the first member stays, and this is the one case that
    // logs an error.
    EXPECT_FALSE(init(1, "a$$b", "1$$2", "1"));
    EXPECT_THAT(room.listPlayer, ElementsAre());
    EXPECT_FALSE(init(1, "a$$b", "1$$2", "1$$x"));
    EXPECT_THAT(room.listPlayer, ElementsAre(Member{"a", "1", 1}));
    EXPECT_EQ(Logged("Parse Room Info Error:"), 1);
}

TEST_F(SocketClient, EachRequestIsOneEventFrame) {
    client.JoinRoom(SocketJoinRoomType::roomTypeBet3, "Lan");
    client.JoinPlayAuto(SocketJoinRoomType::roomTypeDiamond1, "Lan");
    client.Send_OnlineReady("1");
    client.Send_ClientLogicEvent("1", R"({"a":1}$)", 990);
    client.Send_FinalResultEvent("1", 1200);
    client.ReConnect("r");
    // Before the socket is open a ping is dropped, so a single "2::" ends the list below.
    client.SendPingToServer();
    client.Open();
    client.SendPingToServer();
    // The frames are compared as text, so the order of the fields counts. The captured actions are
    // themselves JSON and travel as an escaped string inside the outer one.
    EXPECT_THAT(
        client.sent,
        ElementsAre(
            R"(5:::{"name":"1","args":[{"userName":"Lan","roomType":3,"eventName":1}]})",
            R"(5:::{"name":"9","args":[{"userName":"Lan","roomType":7,"eventName":9}]})",
            R"(5:::{"name":"5","args":[{"SID":"1","timeServer":0,"CountReady":0,"eventName":5}]})",
            R"(5:::{"name":"6","args":[{"score":990,"listEvents":"{\"a\":1}$","SID":"1","timeServer":0,"CountReady":0,"eventName":6}]})",
            R"(5:::{"name":"7","args":[{"SID":"1","score":1200,"eventName":7}]})",
            R"(5:::{"name":"10","args":[{"roomName":"r","eventName":10}]})", "2::"));
    EXPECT_EQ(Logged("Ky Ky JoinRoom:roomTypeBet3"), 1);
}

TEST_F(SocketClient, AnswersReachTheirListenersAndABadOneCostsOnlyItself) {
    std::vector<std::string> heard;
    client.checkedJoinRoomFailed.Connect(client, [&](bool) { heard.push_back("refused"); });
    client.logClientLogic.Connect(client, [&](const std::string& json) { heard.push_back("actions " + json); });
    client.getFinalResult.Connect(client, [&](const std::string& json) { heard.push_back("final " + json); });
    client.getReconnectResult.Connect(client, [&](bool) { heard.push_back("rejoined"); });

    // Good and bad frames alternate, so that an error which stopped the batch would also silence
    // the answers after it.
    client.Receive("2", R"({"result":false})");
    client.Receive("hello", "{}");
    client.Receive("2", R"({"result":true,"roomType":4,"roomName":"r"})");
    client.Receive("5", R"({"CountReady":"two"})");
    // Spaces around the event number are tolerated. The time given here becomes the start of the
    // match, from which the 500 ms below make 0.5 seconds.
    client.Receive(" 5 ", R"({"timeServer":1700000000000,"CountReady":2})");
    client.Receive("6", "");
    client.Receive("6", "6");
    client.Receive("101", "{}");
    client.Receive("7", "7");
    client.Receive("10", "{}");
    Wait(0.1);

    EXPECT_THAT(heard, ElementsAre("refused", "actions 6", "final 7", "rejoined"));
    EXPECT_THAT(readyCounts, ElementsAre(2));
    EXPECT_TRUE(client.isJoinRoom && client.roomType == 4 && client.roomName == "r");
    EXPECT_EQ(manager.GetSecondPlayOnline(1700000000500), 0.5f);
    for (const char* line : {"Ky Error dispatch message", "OnSycnUserReady Exception:", "Message Error:5:::",
                             "Server send undefine message:101_{}"}) {
        EXPECT_EQ(Logged(line), 1) << line;
    }
}

TEST_F(SocketClient, FramesFromASecondThreadArriveOnceAndInOrder) {
    constexpr int kFrames = 3000;
    std::atomic<bool> done = false;
    // Keeps receiving while this thread dispatches, so that the two meet at the queue. The flag is
    // atomic because both threads use it.
    std::thread receiver([&] {
        for (int i = 0; i < kFrames; ++i) client.Receive("5", fmt::format(R"({{"CountReady":{}}})", i));
        done = true;
    });
    while (!done) Step();
    receiver.join();
    // Delivers what arrived after the last step of the loop.
    Wait(0.1);

    // Comparing the whole sequence shows a lost, a doubled and a swapped frame alike.
    std::vector<int> expected(kFrames);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(readyCounts, expected);
}

TEST_F(SocketClient, AFrameThatArrivesDuringABatchWaitsForTheNext) {
    std::thread receiver;
    // The listener runs in the middle of a batch and starts the thread there, so the new frame
    // arrives while the old ones are being handed out.
    client.getReconnectResult.Connect(
        client, [&](bool) { receiver = std::thread([&] { client.Receive("5", R"({"CountReady":1})"); }); });
    client.Receive("10", "{}");
    client.OnDispatchMessage({});
    // Joined before the check, so that an empty list means the frame is waiting, not that it has
    // yet to arrive.
    receiver.join();
    EXPECT_THAT(readyCounts, ElementsAre());
    client.OnDispatchMessage({});
    EXPECT_THAT(readyCounts, ElementsAre(1));
}

TEST_F(SocketClient, TheHandshakeYieldsTheSocketAddressOrANetworkError) {
    const auto request = std::make_shared<HandShakeRequest>();
    client.StartRoutine(client.WaitForHandShake(request));
    // The request is not done yet, and the routine has to go on waiting without an error.
    Step(2);
    *request = {.isDone = true, .text = "<abc123:60:60:websocket"};
    Step();
    EXPECT_EQ(client.WebSocketAddress(), "ws://127.0.0.1:8080/socket.io/1/websocket/abc123");
    EXPECT_EQ(networkErrors, 0);

    // One answer carries an error, the other has nothing before its colon to use as an id. Both
    // are done from the start, so they are judged without a step in between.
    for (const HandShakeRequest& bad : {HandShakeRequest{true, "refused", ""}, HandShakeRequest{true, "", ":"}}) {
        client.StartRoutine(client.WaitForHandShake(std::make_shared<HandShakeRequest>(bad)));
    }
    EXPECT_EQ(networkErrors, 2);
}

TEST_F(SocketClient, AResetGivesAFreshClientInTheSameFrame) {
    ASSERT_EQ(&manager.GetKyClient(), &client);
    client.kyRoomOnlinePlay.roomType = 3;
    manager.serverPort = 9000;
    manager.ResetSocketClient();
    // Asks the manager again, as the fixture's reference still means the old client. The fresh one
    // has an empty room record but takes over the port set on the manager.
    EXPECT_EQ(manager.GetKyClient().kyRoomOnlinePlay.roomType, 0);
    EXPECT_EQ(manager.GetKyClient().serverPort, 9000);
}

}  // namespace
}  // namespace sb
