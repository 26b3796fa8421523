#include <arpa/inet.h>
#include <enet/enet.h>

#include <ranges>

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

    static inline Random chance{0};
    UdpSocket stranger = UdpSocket::Open(0).value();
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
    relay.emplace(discoveryPort);
    Machine& searcher = machines.emplace_back(devices.clock, relay->port);
    searcher.lan.SearchHosts(kGameType);
    ASSERT_TRUE(PollUntil([&] { return !searcher.lan.Hosts().empty(); }));
    const Bytes query = relay->seen.at(0).bytes;
    const Bytes answer = relay->seen.at(1).bytes;
    EXPECT_LE(answer.size(), query.size());

    for (int round = 0; round < kRounds; ++round) {
        stranger.Send(kLoopback, discoveryPort, Mutate(query));
        relay->Forward(discoveryPort, Mutate(answer));
        Poll();
    }
    EXPECT_LE(searcher.lan.Hosts().size(), HostFinder::kMaxHosts);

    devices.clock.seconds += HostFinder::kMemorySeconds + 1;
    searcher.lan.SearchHosts(kGameType);
    EXPECT_TRUE(PollUntil([&] { return searcher.lan.Hosts().size() == 1; }));
}

}  // namespace
}  // namespace sb::test
