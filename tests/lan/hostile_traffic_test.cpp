#include <arpa/inet.h>
#include <enet/enet.h>

#include <ranges>
#include <thread>

#include "lan/lan_fixture.h"

// Bounded, seeded runs of random and mutated traffic. They mean most under the sanitizers.
namespace sb::test {
namespace {

constexpr int kRounds = 4000;

class HostileTraffic : public LanFixture {
protected:
    HostileTraffic() { chance = Random(20270105); }

    static std::size_t Draw(std::size_t bound) { return chance.Next(static_cast<int>(bound)); }

    static void ChangeAByte(std::span<std::uint8_t> bytes) {
        constexpr std::uint8_t kEdges[] = {0, 1, 0x7F, 0x80, 0xFF};
        if (!bytes.empty()) bytes[Draw(bytes.size())] = Draw(2) ? kEdges[Draw(std::size(kEdges))] : Draw(256);
    }

    // Now and then pure noise, up to more than any datagram of ours.
    static Bytes Mutate(Bytes bytes) {
        if (Draw(8) == 0) {
            bytes.resize(Draw(Draw(4) ? 64 : 6000));
            std::ranges::generate(bytes, [] { return Draw(256); });
            return bytes;
        }
        if (Draw(4) == 0) bytes.resize(Draw(bytes.size() + 16));
        for (std::size_t edits = Draw(4); edits > 0; --edits) ChangeAByte(bytes);
        return bytes;
    }

    void ExpectTheGameGoesOn(Machine& host, Machine& guest) {
        host.heard.clear();
        guest.heard.clear();
        host.peers.Call(kSay, "still here");
        guest.peers.Call(kSay, "so am I");
        EXPECT_TRUE(PollUntil([&] {
            return std::ranges::count(host.heard, "so am I") == 1 && std::ranges::count(guest.heard, "still here") == 1;
        }));
    }

    // Searches again now and then, as the list of hosts does while it is open: a search that came while the host was
    // swamped may have been lost.
    bool SearchUntil(Machine& searcher, const std::function<bool()>& condition) {
        int polls = 0;
        return PollUntil([&] {
            if (++polls % 100 == 0) searcher.lan.SearchHosts(kGameType);
            return condition();
        });
    }

    static inline Random chance{0};
    // At an address of its own, which is all that a host's discovery tells apart.
    UdpSocket stranger = UdpSocket::Open(0, Intruder::kAddress).value();
};

TEST_F(HostileTraffic, DatagramsAtTheGamePortOfEitherEndChangeNothing) {
    Machine& host = Host(1, "pearl");
    relay.emplace(port);
    Machine& guest = Join("pearl", relay->port);
    ExpectTheGameGoesOn(host, guest);
    const std::vector corpus = relay->seen;

    for (int round = 0; round < kRounds; ++round) {
        const UdpSocket::Datagram& original = corpus[Draw(corpus.size())];
        stranger.Send(kLoopback, port, Mutate(original.bytes));
        relay->Forward(original.port, Mutate(original.bytes));
        Poll();
    }
    EXPECT_EQ(host.heard.size() + guest.heard.size(), 2u);
    EXPECT_EQ(host.peers.ConnectionCount(), 1);
    ExpectTheGameGoesOn(host, guest);
}

// ENet's own farewell, as anyone who has seen a link's traffic can make it: its checksum is seeded with a number that
// the link's first datagram carries in the clear.
Bytes ForgedFarewell(ByteSpan seenHeader, ByteSpan connectId) {
    // Without the time it was sent.
    Bytes datagram{static_cast<std::uint8_t>(seenHeader[0] & 0x7F), seenHeader[1]};
    datagram.insert(datagram.end(), connectId.begin(), connectId.end());
    datagram.insert(datagram.end(),
                    {ENET_PROTOCOL_COMMAND_DISCONNECT | int{ENET_PROTOCOL_COMMAND_FLAG_UNSEQUENCED}, 0xFF});
    datagram.resize(datagram.size() + 6);
    const ENetBuffer buffer{.data = datagram.data(), .dataLength = datagram.size()};
    const enet_uint32 checksum = enet_crc32(&buffer, 1);
    std::memcpy(datagram.data() + 2, &checksum, sizeof checksum);
    return datagram;
}

TEST_F(HostileTraffic, AForgedFarewellEndsNoLinkAndATrueOneEndsItAtOnce) {
    Machine& host = Host(1, "pearl");
    relay.emplace(port);
    Machine& guest = Join("pearl", relay->port);
    ExpectTheGameGoesOn(host, guest);
    const auto fromHost = [&](const UdpSocket::Datagram& datagram) { return datagram.port == port; };
    // Where the first datagram, the guest's call, has it.
    const ByteSpan connectId = ByteSpan(relay->seen.at(0).bytes).subspan(48, 4);
    const auto lastFromHost = std::ranges::find_if(relay->seen | std::views::reverse, fromHost);
    const auto lastFromGuest = std::ranges::find_if(relay->seen | std::views::reverse, std::not_fn(fromHost));

    relay->Forward(lastFromGuest->port, ForgedFarewell(lastFromGuest->bytes, connectId));
    relay->Forward(port, ForgedFarewell(lastFromHost->bytes, connectId));
    PollAWhile();
    EXPECT_EQ(host.peers.ConnectionCount(), 1);
    ExpectTheGameGoesOn(host, guest);

    // The clock stands still, so only a goodbye can tell the host.
    guest.peers.Disconnect();
    EXPECT_TRUE(PollUntil([&] { return host.peers.ConnectionCount() == 0; }));
}

TEST_F(HostileTraffic, AStrangerWhoSpeaksEnetIsNeverAdmittedOrHeard) {
    Machine& host = Host(2, "pearl");
    Machine& guest = Join("pearl");
    const Bytes greeting = Handshake(KeyExchange::Side::Client, HashPassword("guess")).Greet();
    const Bytes call = WireWriter().Write(kSay.name, "let me in").bytes;

    int connections = 0;
    for (int visit = 0; visit < kRounds / 10; ++visit) {
        // From addresses of its own: a spoiled farewell leaves its newcomer waiting, and an address is not answered
        // while it has a few.
        const ENetAddress from{.host = htonl(Intruder::kAddress.bits + visit % 100)};
        ENetHost* enet = enet_host_create(&from, 1, 1, 0, 0);
        // Spoils ENet's own commands before they are summed, so that they pass the checksum.
        enet->checksum = [](const ENetBuffer* buffers, std::size_t count) {
            if (count > 1 && Draw(4) == 0) {
                const ENetBuffer& buffer = buffers[1 + Draw(count - 1)];
                ChangeAByte({static_cast<std::uint8_t*>(buffer.data), buffer.dataLength});
            }
            return enet_crc32(buffers, count);
        };
        ENetAddress address{.port = static_cast<enet_uint16>(port)};
        enet_address_set_host_ip(&address, "127.0.0.1");
        ENetPeer* peer = enet_host_connect(enet, &address, 1, 0);
        for (int turn = 0; turn < 8; ++turn) {
            for (ENetEvent event; enet_host_service(enet, &event, 0) > 0;) {
                connections += event.type == ENET_EVENT_TYPE_CONNECT;
                enet_packet_destroy(event.packet);
            }
            const Bytes bytes = Mutate(turn < 3 ? greeting : call);
            ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
            if (enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
            enet_host_flush(enet);
            Poll();
        }
        enet->checksum = enet_crc32;
        enet_peer_disconnect_now(peer, 0);
        enet_host_destroy(enet);
    }
    EXPECT_GT(connections, 50) << "the stranger no longer reaches the handshake";
    EXPECT_TRUE(host.heard.empty() && guest.heard.empty());
    EXPECT_EQ(host.peers.ConnectionCount(), 1);
    ExpectTheGameGoesOn(host, guest);
}

TEST_F(HostileTraffic, AnAdmittedPeersBadCallsAreDropped) {
    Machine& host = Host(1, "");
    Machine& guest = Join("");
    const LanDevice::Link link = guest.peers.LocalPlayer().id;
    const Bytes call = WireWriter().Write(kSay.name, "Xin chào").bytes;
    const Bytes relayedCall = WireWriter().Write(host.peers.LocalPlayer()).Append(call).bytes;

    for (int round = 0; round < kRounds; ++round) {
        guest.lan.Send(link, Mutate(call));
        host.lan.Send(link, Mutate(relayedCall));
        Poll();
    }
    EXPECT_GT(std::min(host.heard.size(), guest.heard.size()), 100u) << "the mutations no longer reach the handler";
    ExpectTheGameGoesOn(host, guest);
}

TEST_F(HostileTraffic, BadQueriesAndAnswersLeaveDiscoveryWorkingAndBounded) {
    Host(1, "");
    Machine& searcher = SearchThroughRelay();
    ASSERT_TRUE(PollUntil([&] { return !searcher.lan.Hosts().empty(); }));
    const Bytes query = relay->seen.at(0).bytes;
    const Bytes answer = relay->seen.at(1).bytes;
    EXPECT_LE(answer.size(), query.size());

    for (int round = 0; round < kRounds; ++round) {
        stranger.Send(kLoopback, discoveryPort, Mutate(query));
        relay->Forward(discoveryPort, Mutate(answer));
        Poll();
    }
    // Every answer came from the one address.
    EXPECT_LE(searcher.lan.Hosts().size(), 1u);

    devices.clock.seconds += HostFinder::kMemorySeconds + 1;
    searcher.lan.SearchHosts(kGameType);
    EXPECT_TRUE(SearchUntil(searcher, [&] { return searcher.lan.Hosts().size() == 1; }));
}

// Whoever hears a search may answer it, from each address that it holds, for as many rooms as it likes.
TEST_F(HostileTraffic, ForgedAnswersFromManyAddressesCannotCrowdOutTheHostThatAnswers) {
    Host(1, "pearl");
    Machine& searcher = SearchThroughRelay();
    ASSERT_TRUE(PollUntil([&] { return searcher.lan.Hosts().size() == 1; }));
    const int searcherPort = relay->seen.at(0).port;
    const Bytes answer = relay->seen.at(1).bytes;
    const auto forge = [&](ByteSpan ticket, int number) {
        Bytes forged = answer;
        // After the mark: the ticket, then the host's identity. Last: its port, its players, their limit, the lock.
        std::ranges::copy(ticket, forged.begin() + 4);
        forged[12] = static_cast<std::uint8_t>(number);
        forged.end()[-5] = static_cast<std::uint8_t>(number);
        return forged;
    };
    const auto isTheHost = [&](const HostRecord& host) {
        return host.addresses == std::vector<std::string>{"127.0.0.1"} && host.port == port;
    };

    devices.clock.seconds += HostFinder::kMemorySeconds + 1;
    searcher.lan.SearchHosts(kGameType);
    // Passes the search on, and holds the host's answer back until the forgeries are in.
    relay->Poll();
    const Bytes ticket(relay->seen.back().bytes.begin() + 4, relay->seen.back().bytes.begin() + 12);
    for (int address = 0; address < 16; ++address) {
        const UdpSocket forger = UdpSocket::Open(0, Ipv4{0x7F000064 + static_cast<std::uint32_t>(address)}).value();
        for (int room = 0; room < 4; ++room) forger.Send(kLoopback, searcherPort, forge(ticket, address * 4 + room));
    }
    ASSERT_TRUE(PollUntil([&] { return std::ranges::any_of(searcher.lan.Hosts(), isTheHost); }));
    // One for each address: the last answer from there.
    EXPECT_EQ(searcher.lan.Hosts().size(), 17u);

    // Two searches later the ticket answers nothing.
    searcher.lan.SearchHosts(kGameType);
    searcher.lan.SearchHosts(kGameType);
    UdpSocket::Open(0, Intruder::kAddress).value().Send(kLoopback, searcherPort, forge(ticket, 99));
    PollAWhile();
    EXPECT_FALSE(std::ranges::any_of(searcher.lan.Hosts(), [](const HostRecord& host) {
        return host.addresses[0] == Intruder::kAddress.ToString();
    }));
}

TEST_F(HostileTraffic, AFloodOfQueriesIsAnsweredAFewTimesASecondAndTheSearcherAtOnce) {
    Host(1, "");
    Machine& searcher = SearchThroughRelay();
    ASSERT_TRUE(PollUntil([&] { return searcher.lan.Hosts().size() == 1; }));
    const Bytes query = relay->seen.at(0).bytes;

    devices.clock.seconds += HostFinder::kMemorySeconds + 1;
    // 10,000 a second for a tenth of one, with a search in the middle.
    for (int millisecond = 0; millisecond < 100; ++millisecond) {
        for (int flood = 0; flood < 10; ++flood) stranger.Send(kLoopback, discoveryPort, query);
        if (millisecond == 50) searcher.lan.SearchHosts(kGameType);
        Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(SearchUntil(searcher, [&] { return searcher.lan.Hosts().size() == 1; }));
    int answers = 0;
    while (stranger.Receive()) ++answers;
    EXPECT_GT(answers, 0);
    // The flood may have begun late in a second, and gone on into the next.
    EXPECT_LE(answers, 2 * HostBeacon::kAnswersPerSecond);
}

TEST_F(HostileTraffic, AFloodOfAnswersCannotDrownTheHostsOneAtASearcherThatDrawsFewFrames) {
    Host(1, "");
    Machine& searcher = SearchThroughRelay();
    ASSERT_TRUE(PollUntil([&] { return searcher.lan.Hosts().size() == 1; }));
    const int searcherPort = relay->seen.at(0).port;
    Bytes answer = relay->seen.at(1).bytes;
    // With a ticket that no search had.
    std::fill_n(answer.begin() + 4, 8, 0);

    devices.clock.seconds += HostFinder::kMemorySeconds + 1;
    // 20,000 a second for half a second, with a search in the middle, at a searcher that draws 10 frames a second.
    for (int millisecond = 0; millisecond < 500; ++millisecond) {
        for (int flood = 0; flood < 20; ++flood) stranger.Send(kLoopback, searcherPort, answer);
        if (millisecond == 250) searcher.lan.SearchHosts(kGameType);
        if (millisecond % 100 == 0) searcher.peers.Deliver();
        relay->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(PollUntil([&] {
        const std::vector<HostRecord> hosts = searcher.lan.Hosts();
        return hosts.size() == 1 && hosts[0].addresses[0] == "127.0.0.1";
    }));
}

}  // namespace
}  // namespace sb::test
