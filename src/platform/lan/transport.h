#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>

#include "engine/devices/clock_device.h"
#include "platform/lan/handshake.h"
#include "platform/lan/udp.h"

struct _ENetEvent;
struct _ENetHost;
struct _ENetPeer;

namespace sb {

// The links of one session on ENet: a server's to its clients, or a client's to its server. It reports a link once the
// handshake has passed, and seals all that follows, farewells included: ENet's own are not sealed, so they count only
// before a link is open. Its end cuts off every peer at once.
//
// On a server a link takes a place in the room only once it is seated, when the session has heard from it; until then
// it is a newcomer, like one still shaking hands, and it has the same few seconds to get that far.
class Transport {
public:
    using Link = LanDevice::Link;
    using Events = std::vector<LanDevice::Event>;

    // For each address tried, and for a newcomer to prove the password and be seated.
    static constexpr double kHandshakeSeconds = 4;
    // After each wrong password an address waits longer before its next proof is tested, up to the longest wait, and
    // only so many of its wrong ones are tested a minute.
    static constexpr double kFirstWaitSeconds = 0.25;
    static constexpr double kLongestWaitSeconds = 2;
    static constexpr int kMostWrongProofsAMinute = 10;
    // Newcomers from one address, or one while slots are short. Its further calls are not answered until one goes.
    static constexpr int kMostWaitingPerAddress = 2;
    // What a client says as it calls when it brings no password, so that the server need not take its proof for a
    // guess. ENet carries the number, and a server that knows nothing of it reads none.
    static constexpr std::uint32_t kWithoutPassword = 0x4E4F5057;

    // Null when no port can be had. `lastLink` numbers the links, and must outlive the transport.
    static std::unique_ptr<Transport> Listen(ClockDevice& clock, Link& lastLink, int port, std::string_view password);
    static std::unique_ptr<Transport> Connect(ClockDevice& clock, Link& lastLink, std::deque<Ipv4> addresses, int port,
                                              std::string_view password);
    ~Transport();
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    void Send(Link link, ByteSpan message);
    void Poll(Events& events);
    // See LanDevice::Seat. A link refused goes, as the next poll tells.
    bool Seat(Link link);

    // Admits nobody more, and lets each peer go once it has all that was sent to it. That takes further polls.
    void WindDown();
    bool HasConnections() const { return !connections_.empty(); }

    // How many clients a server admits.
    int maxLinks = 0;

private:
    struct Connection {
        Handshake handshake;
        // Until it is seated, when it came; after that, when the peer was last heard.
        double heardAt = 0;
        // Counts the connections in the order they came.
        std::uint64_t arrival = 0;
        std::uint32_t lastReceiveTime = 0;
        // Set once the handshake has passed.
        std::optional<SecureChannel> channel;
        Link link = 0;
        // A newcomer's proof of the password, until its address may have one tested.
        std::optional<Bytes> heldProof;
        // This end has said goodbye, so the other's farewell may come unsealed.
        bool leaving = false;
        // It has sent the first message of the handshake.
        bool greeted = false;
        // Its proof is of no password, as it said when it called.
        bool withoutPassword = false;
        // A server's newcomer is not; a client's link is, once open.
        bool seated = false;
        // The poll that last brought a message from it, which the session may yet seat it for.
        std::uint64_t spokeIn = 0;
        // It has had one poll more than its time for that.
        bool hadGrace = false;
    };

    // How a step of the handshake ended.
    enum class Outcome { Pending, Admitted, WrongPassword, NoPassword, Refused };

    // An address that has proved wrong passwords lately.
    struct Suspect {
        int wrongInARow = 0;
        // Those of the last minute.
        std::deque<double> wrongAt;
        // No proof of its is tested before then.
        double nextTestAt = 0;
        bool heldBack = false;
    };

    Transport(ClockDevice& clock, Link& lastLink, _ENetHost& host, KeyExchange::Side side, std::string_view password);

    bool IsServer() const { return side_ == KeyExchange::Side::Server; }
    bool IsFull() const;
    Connection& Track(_ENetPeer& peer);
    void TryNextAddress();
    void OnConnected(_ENetPeer& peer, std::uint32_t said, Events& events);
    void OnPacket(_ENetPeer& peer, ByteSpan packet, Events& events);
    void ContinueHandshake(_ENetPeer& peer, Connection& connection, ByteSpan packet, Events& events);
    Outcome Step(_ENetPeer& peer, Connection& connection, ByteSpan packet, Events& events);
    void TestHeldProofs(Events& events);
    void HoldBack(std::uint32_t address, Suspect& suspect);
    int NewcomersFrom(std::uint32_t address) const;
    void MakeRoom(_ENetPeer& newcomer, Events& events);
    void TurnAwayNewcomers(Events& events);
    // ENet's hook for each datagram that arrives, while this transport is served.
    static int Intercept(_ENetHost* host, _ENetEvent* event);
    bool IsForgedFarewell(ByteSpan datagram) const;
    bool IsCallFromACrowdedAddress(ByteSpan datagram, std::uint32_t address) const;
    std::ptrdiff_t FreeSlots() const;
    void SayGoodbye(_ENetPeer& peer, Connection& connection);
    void DropSilentPeers(Events& events);
    void ReclaimSlots();
    void Drop(_ENetPeer& peer, LanError reason, Events& events, int waitSeconds = 0);
    void Forget(_ENetPeer& peer, LanError reason, Events& events, int waitSeconds = 0);

    ClockDevice& clock_;
    Link& lastLink_;
    _ENetHost& host_;
    const KeyExchange::Side side_;
    const Secret password_;
    const bool hasPassword_;
    std::map<_ENetPeer*, Connection> connections_;
    // By address, as ENet holds it.
    std::map<std::uint32_t, Suspect> suspects_;
    std::deque<Ipv4> untriedAddresses_;
    std::uint64_t arrivals_ = 0;
    std::uint64_t polls_ = 0;
    // Of links that went between polls.
    Events pending_;
    int serverPort_ = 0;
};

}  // namespace sb
