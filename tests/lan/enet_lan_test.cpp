#include <gmock/gmock.h>

#include <thread>

#include "lan/lan_fixture.h"

namespace sb::test {
namespace {

using testing::ElementsAre;
using EnetLanTest = LanFixture;

TEST_F(EnetLanTest, OnlyThePasswordAdmitsAndOnlyWhileThereIsRoom) {
    Machine& host = Host(1, "pearl");
    for (const char* guess : {"", "Pearl", "pearl "}) {
        EXPECT_EQ(Join(guess).failure, LanError::InvalidPassword);
        // The host tests this address's next guess only after a wait.
        devices.clock.seconds += Transport::kLongestWaitSeconds;
    }
    EXPECT_EQ(host.peers.ConnectionCount(), 0);

    Machine& guest = Join("pearl");
    EXPECT_TRUE(guest.peers.IsClient());
    EXPECT_EQ(Join("pearl").failure, LanError::RoomFull);

    guest.peers.Call(kSay, "last words");
    guest.peers.Disconnect();
    EXPECT_TRUE(PollUntil([&] { return host.peers.ConnectionCount() == 0; }));
    EXPECT_THAT(host.heard, ElementsAre("last words"));
    EXPECT_TRUE(Join("pearl").peers.IsClient());
}

TEST_F(EnetLanTest, OfTwoWhoRaceForTheLastPlaceOneGetsIt) {
    Machine& host = Host(1, "");
    std::array racers{&AddMachine(), &AddMachine()};
    for (Machine* racer : racers) racer->peers.Connect(std::vector{kLoopback.ToString()}, port, "");
    EXPECT_TRUE(PollUntil([&] {
        return std::ranges::all_of(racers, [](Machine* racer) { return racer->peers.IsClient() || racer->failure; });
    }));
    for (Machine* racer : racers) racer->peers.Call(kHello);
    EXPECT_TRUE(PollUntil([&] { return host.peers.ConnectionCount() == 1; }));
    EXPECT_TRUE(PollUntil([&] { return racers[0]->peers.IsClient() != racers[1]->peers.IsClient(); }));
}

// The handshake is all that an open room asks, so a peer could otherwise take its one place and say nothing.
TEST_F(EnetLanTest, ALinkTakesAPlaceOnlyOnceItIsHeardAndGoesIfItNeverIs) {
    Machine& host = Host(1, "");
    Machine& silent = AddMachine();
    silent.peers.Connect(std::vector{kLoopback.ToString()}, port, "");
    EXPECT_TRUE(PollUntil([&] { return silent.peers.IsClient(); }));

    Machine& guest = Join("");
    EXPECT_TRUE(guest.peers.IsClient()) << ToString(guest.failure.value_or(LanError::NoError));
    EXPECT_EQ(host.peers.ConnectionCount(), 1);
    // Now the room is full, and the one who never spoke cannot take a place any more.
    EXPECT_TRUE(PollUntil([&] { return !silent.peers.IsClient(); }));
    EXPECT_EQ(Join("").failure, LanError::RoomFull);

    // One that comes when there is room and says nothing goes after a few seconds.
    guest.peers.Disconnect();
    silent.peers.Connect(std::vector{kLoopback.ToString()}, port, "");
    EXPECT_TRUE(PollUntil([&] { return silent.peers.IsClient(); }));
    devices.clock.seconds += Transport::kHandshakeSeconds + 0.1;
    EXPECT_TRUE(PollUntil([&] { return !silent.peers.IsClient(); }));

    // A host that stalls hears the greeting only as it sees how late it is, and still takes it.
    Machine& late = AddMachine();
    late.peers.Connect(std::vector{kLoopback.ToString()}, port, "");
    EXPECT_TRUE(PollUntil([&] { return late.peers.IsClient(); }));
    host.frozen = true;
    late.peers.Call(kHello);
    PollAWhile();
    devices.clock.seconds += Transport::kHandshakeSeconds + 0.1;
    host.frozen = false;
    PollAWhile();
    EXPECT_EQ(host.peers.ConnectionCount(), 1);
    EXPECT_TRUE(late.peers.IsClient());
}

TEST_F(EnetLanTest, CallsArriveWholeAndInOrderOverABadCableAndCannotBeReadOnIt) {
    Machine& host = Host(1, "secret-pearl");
    relay.emplace(port);
    Machine& guest = Join("secret-pearl", relay->port);

    Random chance(7);
    int count = 0;
    relay->meddle = [&](Bytes& datagram) {
        if (++count % 7 == 0) datagram[chance.Next(static_cast<int>(datagram.size()))] ^= 0x10;
        return count % 11 != 0;
    };
    std::vector<std::string> said;
    for (int i = 0; i < 40; ++i) {
        guest.peers.Call(kSay, said.emplace_back("secret-line " + std::to_string(i)));
        Poll();
    }
    EXPECT_TRUE(PollUntil([&] { return host.heard.size() == said.size(); }));
    EXPECT_EQ(host.heard, said);
    for (const auto& [address, source, datagram] : relay->seen) {
        EXPECT_THAT(std::string(datagram.begin(), datagram.end()), testing::Not(testing::HasSubstr("secret")));
    }
}

TEST_F(EnetLanTest, ASilentPeerIsNoticedWithinTenSecondsAndAQuietOneIsKept) {
    Machine& host = Host(2, "");
    Machine& quiet = Join("");
    Machine& killed = Join("");
    killed.frozen = true;

    // Pings keep real time: one falls due and is answered, however slow the machine. Then the clock leaps.
    const auto pass = [&](double seconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        PollAWhile();
        devices.clock.seconds += seconds;
        Poll();
    };
    pass(5);
    EXPECT_EQ(host.peers.ConnectionCount(), 2);
    pass(5);
    EXPECT_EQ(host.peers.ConnectionCount(), 1);
    EXPECT_TRUE(quiet.peers.IsClient());

    host.frozen = true;
    pass(10);
    EXPECT_FALSE(quiet.peers.IsClient());
}

TEST_F(EnetLanTest, EachAddressIsTriedInTurnBeforeGivingUp) {
    Machine& guest = AddMachine();
    EXPECT_EQ(guest.peers.Connect(std::vector<std::string>{"reef.example"}, port, ""), LanError::BadAddress);

    const auto timeOut = [&] {
        devices.clock.seconds += Transport::kHandshakeSeconds + 1;
        Poll();
    };
    const std::vector<std::string> addresses{"127.0.0.1", "127.0.0.1"};
    guest.peers.Connect(addresses, port, "");
    timeOut();
    EXPECT_FALSE(guest.failure);
    timeOut();
    EXPECT_EQ(guest.failure, LanError::NoAnswer);

    guest.peers.Connect(addresses, port, "");
    timeOut();
    Host(1, "");
    EXPECT_TRUE(PollUntil([&] { return guest.peers.IsClient(); }));
}

TEST_F(EnetLanTest, EitherPortInUseIsAnErrorAndLeavesTheOtherFree) {
    Machine& host = AddMachine();
    for (const int taken : {port, discoveryPort}) {
        const auto squatter = UdpSocket::Open(taken);
        EXPECT_EQ(host.peers.StartServer(1, port, ""), LanError::CannotOpenPort);
        EXPECT_FALSE(host.peers.IsServer());
    }
    EXPECT_EQ(host.peers.StartServer(1, port, ""), LanError::NoError);
}

TEST_F(EnetLanTest, ARegisteredHostIsFoundOnceAsItStandsAndForgottenWhenSilent) {
    Machine& host = Host(1, "pearl");
    Machine& searcher = AddMachine();
    const auto findsPlayers = [&](int players) {
        searcher.lan.SearchHosts(kGameType);
        return PollUntil([&] {
            const auto hosts = searcher.lan.Hosts();
            return hosts.size() == 1 && hosts[0].connectedPlayers == players;
        });
    };
    ASSERT_TRUE(findsPlayers(1));
    const HostRecord record = searcher.lan.Hosts()[0];
    EXPECT_EQ(record.gameName, "Reef");
    EXPECT_THAT(record.addresses, ElementsAre("127.0.0.1"));
    EXPECT_EQ(record.port, port);
    EXPECT_EQ(record.playerLimit, 2);
    EXPECT_TRUE(record.passwordProtected);

    Join("pearl");
    EXPECT_TRUE(findsPlayers(2));

    const auto findsNothing = [&](std::string_view gameType) {
        devices.clock.seconds += HostFinder::kMemorySeconds + 0.1;
        searcher.lan.SearchHosts(gameType);
        PollAWhile();
        return searcher.lan.Hosts().empty();
    };
    EXPECT_TRUE(findsNothing("OTHER"));
    host.peers.UnregisterHost();
    EXPECT_TRUE(findsNothing(kGameType));
}

// Hosts tell their identity to everyone, and the query with its ticket is broadcast, so anyone can answer in their
// name.
TEST_F(EnetLanTest, AnAnswerFromElsewhereCannotRedirectAListedRoom) {
    Host(1, "pearl");
    Machine& searcher = SearchThroughRelay();
    ASSERT_TRUE(PollUntil([&] { return searcher.lan.Hosts().size() == 1; }));
    const int searcherPort = relay->seen.at(0).port;
    Bytes forged = relay->seen.at(1).bytes;
    // The last of an answer: its port, its players, their limit and the password flag.
    const int intruderPort = FreePort();
    forged.end()[-5] = static_cast<std::uint8_t>(intruderPort);
    forged.end()[-4] = static_cast<std::uint8_t>(intruderPort >> 8);
    forged.back() = 0;

    const UdpSocket intruder = UdpSocket::Open(0, Ipv4{0x7F000042}).value();
    for (int answer = 0; answer < 10; ++answer) intruder.Send(kLoopback, searcherPort, forged);
    PollAWhile();
    const auto hosts = searcher.lan.Hosts();
    ASSERT_EQ(hosts.size(), 2u);
    EXPECT_THAT(hosts[0].addresses, ElementsAre("127.0.0.1"));
    EXPECT_EQ(hosts[0].port, port);
    EXPECT_TRUE(hosts[0].passwordProtected);
    EXPECT_THAT(hosts[1].addresses, ElementsAre("127.0.0.66"));
    EXPECT_EQ(hosts[1].port, intruderPort);

    Machine& guest = Join("", port);
    EXPECT_EQ(guest.failure, LanError::InvalidPassword);
}

TEST(Ipv4Test, TellsPublicAddressesFromPrivateOnes) {
    for (const char* text : {"10.1.2.3", "172.31.255.1", "192.168.0.9", "169.254.1.1", "100.64.0.1", "127.0.0.1"}) {
        EXPECT_FALSE(Ipv4::Parse(text)->IsPublic()) << text;
    }
    for (const char* text : {"11.0.0.1", "172.32.0.1", "192.169.0.1", "203.0.113.5"}) {
        EXPECT_TRUE(Ipv4::Parse(text)->IsPublic()) << text;
    }
}

}  // namespace
}  // namespace sb::test
