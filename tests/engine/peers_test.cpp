/*
 * Runs several peers in one process over a test network and checks who hears which remote call, in
 * what order and from whom. The fixture starts a server, Join adds clients, and Settle delivers
 * what is under way until it has arrived. Each machine keeps the texts its handlers were given,
 * and the tests compare those lists. The cases go from plain calls to buffered ones, refused ones,
 * the places in a room and the end of a session.
 */
#include <gmock/gmock.h>

#include <list>

#include "support/engine_test.h"

namespace sb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kPort = 1234;
constexpr RemoteCall<std::string> kToServer{"toServer", CallTo::Server};
constexpr RemoteCall<std::string> kToOthers{"toOthers", CallTo::Others};
constexpr RemoteCall<std::string> kToAll{"toAll", CallTo::All};
constexpr RemoteCall<std::string> kBuffered{"buffered", CallTo::AllBuffered};
constexpr RemoteCall<std::string> kHostOnly{"hostOnly", CallTo::All, CallFrom::Host};
// The first argument names the player the call is about, and it runs only if that player is the
// one who sent it.
constexpr RemoteCall<NetworkPlayer, std::string> kOwnOnly{"ownOnly", CallTo::All, CallFrom::ItsPlayer};
constexpr RemoteCall<> kHello{"hello", CallTo::Server};

struct Machine {
    // The handlers capture this, so a machine must stay at the address where it was built.
    explicit Machine(test::TestLan& neighbour) : lan(neighbour) {
        const auto note = [this](const NetworkPlayer& sender, const std::string& text) {
            heard.push_back(text);
            lastSender = sender;
        };
        for (const auto& call : {kToServer, kToOthers, kToAll, kBuffered, kHostOnly}) peers.Handle(call, owner, note);
        peers.Handle(kOwnOnly, owner,
                     [note](const auto& sender, const auto&, const auto& text) { note(sender, text); });
        // Does nothing, but the call needs a handler to be accepted, and an accepted call is what
        // gives a client its place.
        peers.Handle(kHello, owner, [](const NetworkPlayer&) {});
        peers.playerConnected.Connect(owner, [this](const NetworkPlayer&) { ++arrivals; });
    }

    // Declared before peers, which is built from it.
    test::TestLan lan;
    Peers peers{lan};
    Component& owner = GameObject::Create("Machine").Add<Component>();
    std::vector<std::string> heard;
    NetworkPlayer lastSender;
    int arrivals = 0;
};

class PeersTest : public test::EngineTest {
protected:
    PeersTest() { server.peers.StartServer(3, kPort, ""); }

    // As a guest of the game does, it says something at once.
    Machine& Join(bool greets = true) {
        // The list never moves its elements, so the reference returned here outlasts later joins.
        Machine& client = machines.emplace_back(devices.lan);
        client.peers.Connect(std::vector{server.lan.address}, kPort, "");
        // The connection has to be complete before the greeting can be sent over it.
        Settle();
        if (greets) client.peers.Call(kHello);
        Settle();
        return client;
    }

    void Settle() {
        // The server is first in the list, so what it passes on can reach the clients within the
        // same round. The second round picks up what clients sent during the first.
        for (int round = 0; round < 2; ++round) {
            for (Machine& machine : machines) machine.peers.Deliver();
        }
    }

    std::list<Machine> machines;
    Machine& server = machines.emplace_back(devices.lan);
};

TEST_F(PeersTest, ACallReachesItsTargetsInOneOrderAndNamesItsSender) {
    Machine& ann = Join();
    Machine& bob = Join();
    ann.peers.Call(kToServer, "ann to server");
    ann.peers.Call(kToOthers, "ann to others");
    ann.peers.Call(kToAll, "ann to all");
    server.peers.Call(kToOthers, "server to others");
    server.peers.Call(kToAll, "server to all");
    Settle();

    // The server hears its own call at once, before anything is delivered. Ann hears hers only
    // after the server's, so it came back to her through the server; that is how all machines
    // share one order.
    EXPECT_THAT(server.heard, ElementsAre("server to all", "ann to server", "ann to others", "ann to all"));
    EXPECT_THAT(ann.heard, ElementsAre("server to others", "server to all", "ann to all"));
    EXPECT_THAT(bob.heard, ElementsAre("server to others", "server to all", "ann to others", "ann to all"));
    // The server passes the call on, yet the sender stays the one who made it.
    EXPECT_EQ(bob.lastSender, ann.peers.LocalPlayer());
    EXPECT_NE(bob.peers.LocalPlayer(), ann.peers.LocalPlayer());
}

TEST_F(PeersTest, BufferedCallsReachLatecomersUntilRemovedAndAClientsShareIsBounded) {
    server.peers.Call(kBuffered, "server");
    server.peers.Call(kToAll, "not kept");
    Machine& ann = Join();
    ann.peers.Call(kBuffered, "ann");
    Settle();
    // A latecomer is given the buffered calls in the order they were made, but not the ordinary
    // one.
    EXPECT_THAT(Join().heard, ElementsAre("server", "ann"));

    for (int i = 0; i < 100; ++i) ann.peers.Call(kBuffered, "flood");
    Settle();
    // Of the 100 calls the server takes only a few, so one client cannot fill the memory of
    // everyone who joins later.
    EXPECT_LT(server.heard.size(), 20u);

    server.peers.RemoveBufferedCalls(ann.peers.LocalPlayer());
    EXPECT_THAT(Join().heard, ElementsAre("server"));
}

TEST_F(PeersTest, ACallFromAPeerNotEntitledToItOrOfTheWrongShapeRunsNowhere) {
    Machine& ann = Join();
    Machine& bob = Join();
    ann.peers.Call(kHostOnly, "as the host");
    ann.peers.Call(kOwnOnly, bob.peers.LocalPlayer(), "as bob");
    ann.peers.Call(kOwnOnly, server.peers.LocalPlayer(), "as the host's player");
    // The right name with too few arguments, then with too many, then a name without a handler.
    ann.peers.Call(RemoteCall<>{"toAll", CallTo::All});
    ann.peers.Call(RemoteCall<std::string, int>{"toAll", CallTo::All}, "too much", 1);
    ann.peers.Call(RemoteCall<std::string>{"unknown", CallTo::All}, "unknown");
    // A control character, the first byte of a two-byte letter without its second, and a text one
    // byte over the limit. They are sent as Bytes because a std::string is trimmed first, as the
    // test of the long text shows.
    for (const Bytes& badText : {Bytes{'a', '\n'}, Bytes{0xC3}, Bytes(kMaxWireTextBytes + 1, 'a')}) {
        ann.peers.Call(RemoteCall<Bytes>{"toAll", CallTo::All}, badText);
    }
    // Sent last and valid, so hearing it alone shows that the refused calls neither ran nor cost
    // Ann her connection.
    ann.peers.Call(kOwnOnly, ann.peers.LocalPlayer(), "as herself");
    Settle();
    for (const Machine& machine : machines) EXPECT_THAT(machine.heard, ElementsAre("as herself"));
}

TEST_F(PeersTest, ALongTextIsCutAtAWholeLetter) {
    std::string text;
    while (text.size() < kMaxWireTextBytes) text += "ệ";
    server.peers.Call(kToAll, "\t" + text);
    // The tab is dropped, and the letter is three bytes long. With a limit of 10, for example, the
    // loop would stop at 12 bytes, and a cut at 10 would split the fourth letter, so 9 bytes
    // remain.
    EXPECT_THAT(server.heard, ElementsAre(text.substr(0, text.size() - 3)));
}

TEST_F(PeersTest, TheRecordFollowsTheRoomAndAClosedRoomStaysClosed) {
    server.peers.RegisterHost("type", "name", "");
    Machine& ann = Join();
    EXPECT_EQ(server.lan.advertised->connectedPlayers, 2);
    // Three connections plus the host itself, who is also one of the two players counted above.
    EXPECT_EQ(server.lan.advertised->playerLimit, 4);

    server.peers.SetMaxConnections(Peers::kNoNewcomers);
    ann.peers.Disconnect();
    Settle();
    // Ann's place is free again, but the record shows a full room so that nobody tries to join.
    EXPECT_EQ(server.lan.advertised->connectedPlayers, server.lan.advertised->playerLimit);
    // Join greets even though the connection was refused, so a call without a connection has to be
    // harmless.
    EXPECT_FALSE(Join().peers.IsClient());
}

// One that only holds its link open would otherwise keep a place from the players.
TEST_F(PeersTest, AClientTakesAPlaceOnlyOnceItsFirstCallIsTaken) {
    server.peers.RegisterHost("type", "name", "");
    Machine& silent = Join(false);
    // The link is open and brings calls to the client, but the server counts no connection,
    // advertises no player and announces no arrival.
    EXPECT_TRUE(silent.peers.IsClient());
    EXPECT_EQ(server.peers.ConnectionCount(), 0);
    EXPECT_EQ(server.lan.advertised->connectedPlayers, 1);
    EXPECT_EQ(server.arrivals, 0);
    server.peers.Call(kToAll, "all");
    Settle();
    EXPECT_THAT(silent.heard, ElementsAre("all"));

    // A call that the server refuses seats nobody.
    silent.peers.Call(kHostOnly, "not yours");
    Settle();
    EXPECT_EQ(server.peers.ConnectionCount(), 0);
    silent.peers.Call(kToServer, "here");
    Settle();
    EXPECT_EQ(server.peers.ConnectionCount(), 1);
    EXPECT_EQ(server.lan.advertised->connectedPlayers, 2);
    EXPECT_EQ(server.arrivals, 1);
}

TEST_F(PeersTest, WithAGreetingOnlyThatSeatsAndWhatCameBeforeItRunsAfter) {
    // From here on an ordinary call no longer seats its sender. The server holds it back and runs
    // it, in order, once the greeting has come.
    server.peers.SeatOn(kHello);
    Machine& guest = Join(false);
    guest.peers.Call(kToServer, "first");
    guest.peers.Call(kToAll, "second");
    Settle();
    EXPECT_EQ(server.peers.ConnectionCount(), 0);
    // Held calls are not passed on either, so the guest does not hear "second" before the
    // greeting.
    EXPECT_THAT(server.heard, IsEmpty());
    guest.peers.Call(kHello);
    Settle();
    EXPECT_EQ(server.peers.ConnectionCount(), 1);
    EXPECT_THAT(server.heard, ElementsAre("first", "second"));
    EXPECT_THAT(guest.heard, ElementsAre("second"));
}

TEST_F(PeersTest, NothingOfASessionIsDeliveredAfterAHandlerHasEndedIt) {
    Machine& ann = Join();
    int losses = 0;
    ann.peers.disconnectedFromServer.Connect(ann.owner, [&] { ++losses; });
    // Replaces the handler from the constructor, so "leave" is not noted.
    ann.peers.Handle(kHostOnly, ann.owner, [&](const auto&, const auto&) { ann.peers.Disconnect(); });
    server.peers.Call(kHostOnly, "leave");
    // Already on its way when the handler disconnects, and must still be dropped.
    server.peers.Call(kToAll, "too late");
    server.peers.Disconnect();
    Settle();
    EXPECT_THAT(ann.heard, IsEmpty());
    // Both sides end the session, but the loss is announced once.
    EXPECT_EQ(losses, 1);
}

}  // namespace
}  // namespace sb
