#include "platform/lan/transport.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <fcntl.h>

#include <algorithm>

namespace sb {
namespace {

using Kind = LanDevice::Event::Kind;
using Side = KeyExchange::Side;

// Beyond a full room, so that newcomers can be told why they are turned away.
constexpr std::size_t kServerPeers = 64;
constexpr std::size_t kMaxPacketBytes = LanDevice::kMaxMessageBytes + SecureChannel::kOverhead;
constexpr std::size_t kMaxWaitingBytes = 256 * 1024;
// A flood costs a frame no more than this.
constexpr int kMaxEventsPerPoll = 512;
// ENet gives up on a peer by a rule of its own, which must not be quicker than ours.
constexpr auto kEnetTimeoutMs = static_cast<enet_uint32>(LanDevice::kSilenceSeconds * 1000);

ENetHost* CreateHost(const ENetAddress* address, std::size_t peers) {
    ENetHost* host = enet_host_create(address, peers, 1, 0, 0);
    if (!host) return nullptr;
    // A browser that the game opens must not inherit the port.
    fcntl(host->socket, F_SETFD, FD_CLOEXEC);
    // A damaged datagram is then sent again, where it would otherwise take a true message's place.
    host->checksum = enet_crc32;
    host->maximumPacketSize = kMaxPacketBytes;
    host->maximumWaitingData = kMaxWaitingBytes;
    return host;
}

void Transmit(ENetPeer& peer, ByteSpan bytes) {
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (packet && enet_peer_send(&peer, 0, packet) != 0) enet_packet_destroy(packet);
}

// The number that comes with a disconnection is anybody's word.
LanError ReasonFrom(enet_uint32 number) {
    for (const LanError reason : {LanError::InvalidPassword, LanError::RoomFull, LanError::Incompatible}) {
        if (number == static_cast<enet_uint32>(reason)) return reason;
    }
    return LanError::NoAnswer;
}

}  // namespace

std::unique_ptr<Transport> Transport::Listen(ClockDevice& clock, Link& lastLink, int port, std::string_view password) {
    const ENetAddress address{ENET_HOST_ANY, static_cast<enet_uint16>(port)};
    ENetHost* host = CreateHost(&address, kServerPeers);
    if (!host) return nullptr;
    return std::unique_ptr<Transport>(new Transport(clock, lastLink, *host, Side::Server, password));
}

std::unique_ptr<Transport> Transport::Connect(ClockDevice& clock, Link& lastLink, std::deque<Ipv4> addresses, int port,
                                              std::string_view password) {
    ENetHost* host = CreateHost(nullptr, 1);
    if (!host) return nullptr;
    std::unique_ptr<Transport> client(new Transport(clock, lastLink, *host, Side::Client, password));
    client->untriedAddresses_ = std::move(addresses);
    client->serverPort_ = port;
    client->TryNextAddress();
    return client->connections_.empty() ? nullptr : std::move(client);
}

Transport::Transport(ClockDevice& clock, Link& lastLink, ENetHost& host, Side side, std::string_view password)
    : clock_(clock), lastLink_(lastLink), host_(host), side_(side), password_(HashPassword(password)) {}

Transport::~Transport() {
    enet_host_flush(&host_);
    // Not waited for: a peer that misses it notices the silence.
    for (const auto& [peer, connection] : connections_) enet_peer_disconnect_now(peer, 0);
    enet_host_destroy(&host_);
}

void Transport::Send(Link link, ByteSpan message) {
    if (message.size() > LanDevice::kMaxMessageBytes) return;
    for (auto& [peer, connection] : connections_) {
        if (connection.channel && connection.link == link) Transmit(*peer, connection.channel->Seal(message));
    }
    enet_host_flush(&host_);
}

void Transport::Poll(Events& events) {
    for (int i = 0; i < kMaxEventsPerPoll; ++i) {
        ENetEvent event{};
        // A failure is one bad datagram, or one peer that cannot be written to; the rest are still to be served.
        if (enet_host_service(&host_, &event, 0) == 0) break;
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: OnConnected(*event.peer, events); break;
            case ENET_EVENT_TYPE_DISCONNECT: Forget(*event.peer, ReasonFrom(event.data), events); break;
            case ENET_EVENT_TYPE_RECEIVE:
                OnPacket(*event.peer, {event.packet->data, event.packet->dataLength}, events);
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_NONE: break;
        }
    }
    DropSilentPeers(events);
}

void Transport::WindDown() {
    maxLinks = 0;
    untriedAddresses_.clear();
    std::erase_if(connections_, [](const auto& entry) {
        const auto& [peer, connection] = entry;
        connection.channel ? enet_peer_disconnect_later(peer, 0) : enet_peer_disconnect_now(peer, 0);
        return !connection.channel;
    });
    enet_host_flush(&host_);
}

bool Transport::IsFull() const {
    return std::ranges::count_if(connections_, [](const auto& entry) { return entry.second.link != 0; }) >= maxLinks;
}

Transport::Connection& Transport::Track(ENetPeer& peer) {
    enet_peer_timeout(&peer, 0, kEnetTimeoutMs, kEnetTimeoutMs);
    return connections_.try_emplace(&peer, Connection{{side_, password_}, clock_.SteadySeconds()}).first->second;
}

void Transport::TryNextAddress() {
    if (untriedAddresses_.empty()) return;
    const ENetAddress address{htonl(untriedAddresses_.front().bits), static_cast<enet_uint16>(serverPort_)};
    untriedAddresses_.pop_front();
    if (ENetPeer* peer = enet_host_connect(&host_, &address, 1, 0)) Track(*peer);
}

void Transport::OnConnected(ENetPeer& peer, Events& events) {
    if (IsServer()) {
        // ENet reuses a slot without a word when its peer left during the connection.
        Forget(peer, LanError::NoAnswer, events);
        Track(peer);
        if (IsFull()) Drop(peer, LanError::RoomFull, events);
    } else if (const auto found = connections_.find(&peer); found != connections_.end()) {
        Transmit(peer, found->second.handshake.Greet());
    } else {
        enet_peer_reset(&peer);  // somebody has called a client as if it were a server
    }
}

void Transport::OnPacket(ENetPeer& peer, ByteSpan packet, Events& events) {
    const auto found = connections_.find(&peer);
    if (found == connections_.end()) return;
    Connection& connection = found->second;
    if (!connection.channel) return ContinueHandshake(peer, connection, packet, events);

    Bytes message;
    switch (connection.channel->Open(packet, message)) {
        case SecureChannel::Verdict::Genuine:
            return events.push_back({.kind = Kind::Message, .link = connection.link, .message = std::move(message)});
        case SecureChannel::Verdict::Gap: return Drop(peer, LanError::NoAnswer, events);
        case SecureChannel::Verdict::Junk: return;
    }
}

void Transport::ContinueHandshake(ENetPeer& peer, Connection& connection, ByteSpan packet, Events& events) {
    Handshake::Step step = connection.handshake.Receive(packet);
    if (step.error != LanError::NoError) return Drop(peer, step.error, events);
    // Another newcomer may have taken the last place meanwhile.
    if (IsServer() && IsFull()) return Drop(peer, LanError::RoomFull, events);
    if (!step.reply.empty()) Transmit(peer, step.reply);
    if (!step.channel) return;

    connection.channel = std::move(step.channel);
    connection.link = ++lastLink_;
    events.push_back({Kind::Opened, connection.link, Ipv4{ntohl(peer.address.host)}.ToString(), peer.address.port});
}

// ENet pings a quiet peer twice a second, and notes the time of each answer.
void Transport::DropSilentPeers(Events& events) {
    const double now = clock_.SteadySeconds();
    std::vector<ENetPeer*> silent;
    for (auto& [peer, connection] : connections_) {
        if (connection.channel && connection.lastReceiveTime != peer->lastReceiveTime) {
            connection.lastReceiveTime = peer->lastReceiveTime;
            connection.heardAt = now;
        }
        const double patience = connection.channel ? LanDevice::kSilenceSeconds : kHandshakeSeconds;
        if (now - connection.heardAt > patience) silent.push_back(peer);
    }
    for (ENetPeer* peer : silent) Drop(*peer, LanError::NoAnswer, events);
}

void Transport::Drop(ENetPeer& peer, LanError reason, Events& events) {
    // A newcomer is told reliably why it was refused. Nobody else is worth holding the slot for.
    if (IsServer() && reason != LanError::NoAnswer) {
        enet_peer_disconnect(&peer, static_cast<enet_uint32>(reason));
    } else {
        enet_peer_disconnect_now(&peer, 0);
    }
    Forget(peer, reason, events);
}

void Transport::Forget(ENetPeer& peer, LanError reason, Events& events) {
    const auto entry = connections_.extract(&peer);
    if (!entry) return;
    if (entry.mapped().channel) return events.push_back({Kind::Closed, entry.mapped().link});
    if (IsServer()) return;
    if (reason == LanError::NoAnswer) TryNextAddress();
    if (connections_.empty()) events.push_back({.kind = Kind::ConnectFailed, .error = reason});
}

}  // namespace sb
