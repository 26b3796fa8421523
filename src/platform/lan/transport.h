#pragma once

#include <deque>
#include <map>
#include <memory>

#include "engine/devices/clock_device.h"
#include "platform/lan/handshake.h"
#include "platform/lan/udp.h"

struct _ENetHost;
struct _ENetPeer;

namespace sb {

// The links of one session on ENet: a server's to its clients, or a client's to its server. It reports a link once the
// handshake has passed, and seals all that follows. Its end cuts off every peer at once.
class Transport {
public:
    using Link = LanDevice::Link;
    using Events = std::vector<LanDevice::Event>;

    // For each address tried, and for a newcomer to prove the password.
    static constexpr double kHandshakeSeconds = 4;

    // Null when no port can be had. `lastLink` numbers the links, and must outlive the transport.
    static std::unique_ptr<Transport> Listen(ClockDevice& clock, Link& lastLink, int port, std::string_view password);
    static std::unique_ptr<Transport> Connect(ClockDevice& clock, Link& lastLink, std::deque<Ipv4> addresses, int port,
                                              std::string_view password);
    ~Transport();
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    void Send(Link link, ByteSpan message);
    void Poll(Events& events);

    // Admits nobody more, and lets each peer go once it has all that was sent to it. That takes further polls.
    void WindDown();
    bool HasConnections() const { return !connections_.empty(); }

    // How many clients a server admits.
    int maxLinks = 0;

private:
    struct Connection {
        Handshake handshake;
        // While the handshake runs, when it began; after that, when the peer was last heard.
        double heardAt = 0;
        std::uint32_t lastReceiveTime = 0;
        // Set once the handshake has passed.
        std::optional<SecureChannel> channel;
        Link link = 0;
    };

    Transport(ClockDevice& clock, Link& lastLink, _ENetHost& host, KeyExchange::Side side, std::string_view password);

    bool IsServer() const { return side_ == KeyExchange::Side::Server; }
    bool IsFull() const;
    Connection& Track(_ENetPeer& peer);
    void TryNextAddress();
    void OnConnected(_ENetPeer& peer, Events& events);
    void OnPacket(_ENetPeer& peer, ByteSpan packet, Events& events);
    void ContinueHandshake(_ENetPeer& peer, Connection& connection, ByteSpan packet, Events& events);
    void DropSilentPeers(Events& events);
    void Drop(_ENetPeer& peer, LanError reason, Events& events);
    void Forget(_ENetPeer& peer, LanError reason, Events& events);

    ClockDevice& clock_;
    Link& lastLink_;
    _ENetHost& host_;
    const KeyExchange::Side side_;
    const Secret password_;
    std::map<_ENetPeer*, Connection> connections_;
    std::deque<Ipv4> untriedAddresses_;
    int serverPort_ = 0;
};

}  // namespace sb
