#include "platform/lan/transport.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <fcntl.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/log.h"

namespace sb {
namespace {

using Kind = LanDevice::Event::Kind;
using Side = KeyExchange::Side;

// Beyond a full room, so that newcomers can be told why they are turned away, and enough for a whole subnet's addresses
// to have a newcomer each at the door at once.
constexpr std::size_t kServerPeers = 256;
constexpr std::size_t kMaxPacketBytes = LanDevice::kMaxMessageBytes + SecureChannel::kOverhead;
constexpr std::size_t kMaxWaitingBytes = 256 * 1024;
// A flood costs a frame no more than this.
constexpr int kMaxEventsPerPoll = 512;
// ENet gives up on a peer by a rule of its own, which must not be quicker than ours.
constexpr auto kEnetTimeoutMs = static_cast<enet_uint32>(LanDevice::kSilenceSeconds * 1000);
constexpr double kMinute = 60;
// Free slots that a server keeps, for newcomers on their way in.
constexpr std::ptrdiff_t kSpareSlots = 8;

// The one whose datagrams ENet is reading.
thread_local const Transport* served = nullptr;

std::uint16_t NetworkOrder16(ByteSpan bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

std::uint32_t PeerNumberOf(ByteSpan datagram) {
    const std::uint16_t header = NetworkOrder16(datagram, 0);
    return header & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
}

// The peer that a datagram of ENet's takes leave of, if it does: a header, a checksum, and commands.
std::optional<std::size_t> FarewellTo(ByteSpan datagram) {
    if (datagram.size() < sizeof(ENetProtocolHeader)) return std::nullopt;
    const std::uint16_t header = NetworkOrder16(datagram, 0);
    // Neither end compresses, and ENet drops what claims to be compressed.
    if (header & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) return std::nullopt;
    std::size_t at = header & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME ? sizeof(ENetProtocolHeader) : sizeof(std::uint16_t);
    at += sizeof(enet_uint32);
    while (at + sizeof(ENetProtocolCommandHeader) <= datagram.size()) {
        const std::uint8_t command = datagram[at] & ENET_PROTOCOL_COMMAND_MASK;
        const std::size_t size = enet_protocol_command_size(command);
        if (size == 0 || at + size > datagram.size()) break;
        if (command == ENET_PROTOCOL_COMMAND_DISCONNECT) return PeerNumberOf(datagram);
        switch (command) {
            case ENET_PROTOCOL_COMMAND_SEND_RELIABLE: at += NetworkOrder16(datagram, at + 4); break;
            case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE:
            case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED:
            case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
            case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT: at += NetworkOrder16(datagram, at + 6); break;
            default: break;
        }
        at += size;
    }
    return std::nullopt;
}

double WaitAfter(int wrongInARow) {
    return std::min(Transport::kFirstWaitSeconds * std::pow(2.0, wrongInARow - 1), Transport::kLongestWaitSeconds);
}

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

// The number that comes with a refusal: the reason in its low byte, and for an address held back, the seconds that it
// must wait above that. A server of an earlier version sends the reason alone.
constexpr int kWaitShift = 8;

enet_uint32 RefusalNumber(LanError reason, int waitSeconds) {
    return static_cast<enet_uint32>(reason) | static_cast<enet_uint32>(waitSeconds) << kWaitShift;
}

// It is anybody's word.
LanError ReasonFrom(enet_uint32 number) {
    for (const LanError reason :
         {LanError::InvalidPassword, LanError::RoomFull, LanError::Incompatible, LanError::TooManyAttempts}) {
        if ((number & 0xFF) == static_cast<enet_uint32>(reason)) return reason;
    }
    return LanError::NoAnswer;
}

int WaitFrom(enet_uint32 number) {
    if (ReasonFrom(number) != LanError::TooManyAttempts) return 0;
    return static_cast<int>(std::clamp<enet_uint32>(number >> kWaitShift, 1, LanDevice::kLongestHoldBackSeconds));
}

}  // namespace

std::unique_ptr<Transport> Transport::Listen(ClockDevice& clock, Link& lastLink, int port, std::string_view password) {
    const ENetAddress address{ENET_HOST_ANY, static_cast<enet_uint16>(port)};
    ENetHost* host = CreateHost(&address, kServerPeers);
    if (!host) return nullptr;
    // ENet holds a slot for each newcomer before it is heard of here: one address may have no more than it may use.
    host->duplicatePeers = LanDevice::kMaxLinks + kMostWaitingPerAddress;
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
    : clock_(clock),
      lastLink_(lastLink),
      host_(host),
      side_(side),
      password_(HashPassword(password)),
      hasPassword_(!password.empty()) {
    host_.intercept = Intercept;
}

Transport::~Transport() {
    for (auto& [peer, connection] : connections_) SayGoodbye(*peer, connection);
    enet_host_flush(&host_);
    // Not waited for: a peer that misses it notices the silence.
    for (const auto& [peer, connection] : connections_) enet_peer_disconnect_now(peer, 0);
    enet_host_destroy(&host_);
}

int Transport::Intercept(ENetHost* host, ENetEvent* /*event*/) {
    if (!served || &served->host_ != host) return 0;
    const ByteSpan datagram{host->receivedData, host->receivedDataLength};
    return served->IsForgedFarewell(datagram) ||
           served->IsCallFromACrowdedAddress(datagram, host->receivedAddress.host);
}

// ENet would give a call a slot before this transport hears of it, so an address that has its share of newcomers is not
// answered at all: its calls cost no slot, and ENet calls again later. While slots are short, that share is one.
bool Transport::IsCallFromACrowdedAddress(ByteSpan datagram, std::uint32_t address) const {
    if (!IsServer() || datagram.size() < sizeof(ENetProtocolHeader)) return false;
    if (PeerNumberOf(datagram) != ENET_PROTOCOL_MAXIMUM_PEER_ID) return false;
    const bool hasTime = NetworkOrder16(datagram, 0) & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME;
    const std::size_t at = (hasTime ? sizeof(ENetProtocolHeader) : sizeof(std::uint16_t)) + sizeof(enet_uint32);
    if (at >= datagram.size() || (datagram[at] & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) {
        return false;
    }
    const int newcomers = NewcomersFrom(address);
    if (newcomers >= kMostWaitingPerAddress) return true;
    return newcomers > 0 && FreeSlots() < kSpareSlots;
}

std::ptrdiff_t Transport::FreeSlots() const {
    const std::span<const ENetPeer> slots(host_.peers, host_.peerCount);
    return std::ranges::count(slots, ENET_PEER_STATE_DISCONNECTED, &ENetPeer::state);
}

// Those that ENet is letting in, and those let in that are not seated yet.
int Transport::NewcomersFrom(std::uint32_t address) const {
    int count = 0;
    for (const ENetPeer& slot : std::span<const ENetPeer>(host_.peers, host_.peerCount)) {
        if (slot.address.host != address || slot.state < ENET_PEER_STATE_ACKNOWLEDGING_CONNECT ||
            slot.state > ENET_PEER_STATE_CONNECTED) {
            continue;
        }
        const auto found = connections_.find(const_cast<ENetPeer*>(&slot));
        if (found == connections_.end() || !found->second.seated) ++count;
    }
    return count;
}

// Anyone who has seen a link's traffic can make ENet's farewell for it, so on an open link only a sealed goodbye
// counts.
bool Transport::IsForgedFarewell(ByteSpan datagram) const {
    const std::optional<std::size_t> number = FarewellTo(datagram);
    if (!number || *number >= host_.peerCount) return false;
    const auto found = connections_.find(&host_.peers[*number]);
    return found != connections_.end() && found->second.channel && !found->second.leaving;
}

// An empty sealed message, which no call is.
void Transport::SayGoodbye(ENetPeer& peer, Connection& connection) {
    if (!connection.channel || connection.leaving) return;
    Transmit(peer, connection.channel->Seal({}));
    connection.leaving = true;
}

void Transport::Send(Link link, ByteSpan message) {
    if (message.empty() || message.size() > LanDevice::kMaxMessageBytes) return;
    for (auto& [peer, connection] : connections_) {
        if (connection.channel && connection.link == link) Transmit(*peer, connection.channel->Seal(message));
    }
    enet_host_flush(&host_);
}

void Transport::Poll(Events& events) {
    std::ranges::move(std::exchange(pending_, {}), std::back_inserter(events));
    ++polls_;
    served = this;
    for (int i = 0; i < kMaxEventsPerPoll; ++i) {
        ENetEvent event{};
        // A failure is one bad datagram, or one peer that cannot be written to; the rest are still to be served.
        if (enet_host_service(&host_, &event, 0) == 0) break;
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: OnConnected(*event.peer, event.data, events); break;
            case ENET_EVENT_TYPE_DISCONNECT:
                Forget(*event.peer, ReasonFrom(event.data), events, WaitFrom(event.data));
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                OnPacket(*event.peer, {event.packet->data, event.packet->dataLength}, events);
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_NONE: break;
        }
    }
    served = nullptr;
    TestHeldProofs(events);
    DropSilentPeers(events);
    ReclaimSlots();
}

// A refused newcomer, or a peer gone, keeps its slot until it acknowledges its farewell, which a hostile one never
// does. While few slots are free, such slots are given back at once.
void Transport::ReclaimSlots() {
    if (!IsServer()) return;
    std::ptrdiff_t free = FreeSlots();
    for (ENetPeer& slot : std::span<ENetPeer>(host_.peers, host_.peerCount)) {
        if (free >= kSpareSlots) return;
        const bool isTakingLeave =
            slot.state >= ENET_PEER_STATE_DISCONNECT_LATER && slot.state <= ENET_PEER_STATE_ACKNOWLEDGING_DISCONNECT;
        if (!isTakingLeave || connections_.contains(&slot)) continue;
        enet_peer_reset(&slot);
        ++free;
    }
}

void Transport::WindDown() {
    maxLinks = 0;
    untriedAddresses_.clear();
    for (auto& [peer, connection] : connections_) SayGoodbye(*peer, connection);
    std::erase_if(connections_, [](const auto& entry) {
        const auto& [peer, connection] = entry;
        connection.channel ? enet_peer_disconnect_later(peer, 0) : enet_peer_disconnect_now(peer, 0);
        return !connection.channel;
    });
    enet_host_flush(&host_);
}

bool Transport::IsFull() const {
    return std::ranges::count_if(connections_, [](const auto& entry) { return entry.second.seated; }) >= maxLinks;
}

bool Transport::Seat(Link link) {
    const auto found = std::ranges::find_if(
        connections_, [link](const auto& entry) { return entry.second.channel && entry.second.link == link; });
    if (found == connections_.end()) return false;
    auto& [peer, connection] = *found;
    if (connection.seated) return true;
    if (IsFull()) {
        Drop(*peer, LanError::NoAnswer, pending_);
        return false;
    }
    connection.seated = true;
    connection.heardAt = clock_.SteadySeconds();
    connection.lastReceiveTime = peer->lastReceiveTime;
    if (IsFull()) TurnAwayNewcomers(pending_);
    return true;
}

// The room is full: no newcomer can be seated any more.
void Transport::TurnAwayNewcomers(Events& events) {
    std::vector<ENetPeer*> newcomers;
    for (const auto& [peer, connection] : connections_) {
        if (!connection.seated) newcomers.push_back(peer);
    }
    for (ENetPeer* peer : newcomers) {
        Drop(*peer, connections_.at(peer).channel ? LanError::NoAnswer : LanError::RoomFull, events);
    }
}

Transport::Connection& Transport::Track(ENetPeer& peer) {
    enet_peer_timeout(&peer, 0, kEnetTimeoutMs, kEnetTimeoutMs);
    return connections_.try_emplace(&peer, Connection{{side_, password_}, clock_.SteadySeconds(), ++arrivals_})
        .first->second;
}

void Transport::TryNextAddress() {
    if (untriedAddresses_.empty()) return;
    const ENetAddress address{htonl(untriedAddresses_.front().bits), static_cast<enet_uint16>(serverPort_)};
    untriedAddresses_.pop_front();
    if (ENetPeer* peer = enet_host_connect(&host_, &address, 1, hasPassword_ ? 0 : kWithoutPassword)) Track(*peer);
}

void Transport::OnConnected(ENetPeer& peer, std::uint32_t said, Events& events) {
    if (IsServer()) {
        // ENet reuses a slot without a word when its peer left during the connection.
        Forget(peer, LanError::NoAnswer, events);
        Connection& connection = Track(peer);
        // Its proof is then tested against no password: whatever it carries, it cannot be a guess at this one.
        connection.withoutPassword = said == kWithoutPassword;
        if (connection.withoutPassword && hasPassword_) connection.handshake = Handshake(side_, HashPassword(""));
        if (IsFull()) return Drop(peer, LanError::RoomFull, events);
        MakeRoom(peer, events);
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
            if (message.empty()) {
                Forget(peer, LanError::NoAnswer, events);
                return enet_peer_disconnect(&peer, 0);
            }
            connection.spokeIn = polls_;
            return events.push_back({.kind = Kind::Message, .link = connection.link, .message = std::move(message)});
        case SecureChannel::Verdict::Gap: return Drop(peer, LanError::NoAnswer, events);
        case SecureChannel::Verdict::Junk: return;
    }
}

void Transport::ContinueHandshake(ENetPeer& peer, Connection& connection, ByteSpan packet, Events& events) {
    connection.greeted = true;
    // A newcomer sends nothing more until it hears whether its proof was right.
    if (IsServer() && connection.handshake.AwaitsProof()) {
        if (!connection.heldProof) connection.heldProof.emplace(packet.begin(), packet.end());
        return;
    }
    Step(peer, connection, packet, events);
}

Transport::Outcome Transport::Step(ENetPeer& peer, Connection& connection, ByteSpan packet, Events& events) {
    Handshake::Step step = connection.handshake.Receive(packet);
    if (step.error != LanError::NoError) {
        Drop(peer, step.error, events);
        return step.error == LanError::InvalidPassword ? Outcome::WrongPassword : Outcome::Refused;
    }
    // Another newcomer may have taken the last place meanwhile.
    if (IsServer() && IsFull()) {
        Drop(peer, LanError::RoomFull, events);
        return Outcome::Refused;
    }
    // It has truly brought none, so it is told that one is needed, and nothing is held against it.
    if (IsServer() && step.channel && connection.withoutPassword && hasPassword_) {
        Drop(peer, LanError::InvalidPassword, events);
        return Outcome::NoPassword;
    }
    if (!step.reply.empty()) Transmit(peer, step.reply);
    if (!step.channel) return Outcome::Pending;

    connection.channel = std::move(step.channel);
    connection.link = ++lastLink_;
    connection.seated = !IsServer();
    events.push_back({Kind::Opened, connection.link, Ipv4{ntohl(peer.address.host)}.ToString(), peer.address.port});
    return Outcome::Admitted;
}

// Each connection tests one guess at the password, so a guesser opens many. What slows it is its address: after each
// wrong proof the next one from there waits longer, and past the most a minute they are refused untested. Players at
// other addresses never wait for it.
void Transport::TestHeldProofs(Events& events) {
    const double now = clock_.SteadySeconds();
    for (auto suspect = suspects_.begin(); suspect != suspects_.end();) {
        std::deque<double>& wrongAt = suspect->second.wrongAt;
        while (!wrongAt.empty() && now - wrongAt.front() >= kMinute) wrongAt.pop_front();
        suspect = wrongAt.empty() && now >= suspect->second.nextTestAt ? suspects_.erase(suspect) : std::next(suspect);
    }
    std::vector<ENetPeer*> waiting;
    for (const auto& [peer, connection] : connections_) {
        if (connection.heldProof) waiting.push_back(peer);
    }
    // In the order they came.
    std::ranges::sort(waiting, std::less{}, [this](ENetPeer* peer) { return connections_.at(peer).arrival; });

    for (ENetPeer* peer : waiting) {
        Connection& connection = connections_.at(peer);
        const std::uint32_t address = peer->address.host;
        const auto found = suspects_.find(address);
        if (found != suspects_.end()) {
            Suspect& suspect = found->second;
            if (std::ssize(suspect.wrongAt) >= kMostWrongProofsAMinute) {
                HoldBack(address, suspect);
                // Until the oldest of those wrong proofs is a minute old.
                const double wait = kMinute - (now - suspect.wrongAt.front());
                Drop(*peer, LanError::TooManyAttempts, events, static_cast<int>(std::ceil(wait)));
                continue;
            }
            if (now < suspect.nextTestAt) {
                HoldBack(address, suspect);
                continue;
            }
        }
        const Bytes proof = *std::exchange(connection.heldProof, std::nullopt);
        // A proof of no password, where one is needed, is not held against the address.
        const Outcome outcome = Step(*peer, connection, proof, events);
        if (outcome == Outcome::WrongPassword) {
            Suspect& suspect = suspects_[address];
            suspect.wrongAt.push_back(now);
            suspect.nextTestAt = now + WaitAfter(++suspect.wrongInARow);
        } else if (found != suspects_.end() && outcome == Outcome::Admitted) {
            found->second.wrongInARow = 0;
        }
    }
}

void Transport::HoldBack(std::uint32_t address, Suspect& suspect) {
    if (std::exchange(suspect.heldBack, true)) return;
    Log::Warning("Holding back password proofs from {}, after {} wrong in a row", Ipv4{ntohl(address)}.ToString(),
                 suspect.wrongInARow);
}

// Each newcomer takes one of ENet's slots until it is seated. One address may hold only a few, and when the slots run
// short one goes, so that the next newcomer still finds a place: one that has not even greeted before one on its way
// in, one from the most crowded address first, and of those the one that has waited longest.
void Transport::MakeRoom(ENetPeer& newcomer, Events& events) {
    if (NewcomersFrom(newcomer.address.host) > kMostWaitingPerAddress)
        return Drop(newcomer, LanError::NoAnswer, events);
    if (FreeSlots() > 0) return;
    ENetPeer* first = nullptr;
    std::tuple<bool, int, std::uint64_t> firstRank;
    for (const auto& [peer, connection] : connections_) {
        if (connection.seated) continue;
        const std::tuple rank(connection.greeted, -NewcomersFrom(peer->address.host), connection.arrival);
        if (!first || rank < firstRank) {
            first = peer;
            firstRank = rank;
        }
    }
    if (first) Drop(*first, LanError::NoAnswer, events);
}

// ENet pings a quiet peer twice a second, and notes the time of each answer.
void Transport::DropSilentPeers(Events& events) {
    const double now = clock_.SteadySeconds();
    std::vector<ENetPeer*> silent;
    for (auto& [peer, connection] : connections_) {
        if (connection.seated && connection.lastReceiveTime != peer->lastReceiveTime) {
            connection.lastReceiveTime = peer->lastReceiveTime;
            connection.heardAt = now;
        }
        const double patience = connection.seated ? LanDevice::kSilenceSeconds : kHandshakeSeconds;
        if (now - connection.heardAt <= patience) continue;
        // After a stall, its greeting may be among the events of this very poll. That saves it once.
        if (!connection.seated && connection.spokeIn == polls_ && !std::exchange(connection.hadGrace, true)) continue;
        silent.push_back(peer);
    }
    for (ENetPeer* peer : silent) Drop(*peer, LanError::NoAnswer, events);
}

void Transport::Drop(ENetPeer& peer, LanError reason, Events& events, int waitSeconds) {
    // A newcomer is told reliably why it was refused. Nobody else is worth holding the slot for.
    if (IsServer() && reason != LanError::NoAnswer) {
        enet_peer_disconnect(&peer, RefusalNumber(reason, waitSeconds));
    } else {
        if (const auto found = connections_.find(&peer); found != connections_.end()) {
            SayGoodbye(peer, found->second);
            enet_host_flush(&host_);
        }
        enet_peer_disconnect_now(&peer, 0);
    }
    Forget(peer, reason, events);
}

void Transport::Forget(ENetPeer& peer, LanError reason, Events& events, int waitSeconds) {
    const auto entry = connections_.extract(&peer);
    if (!entry) return;
    if (entry.mapped().channel) return events.push_back({Kind::Closed, entry.mapped().link});
    if (IsServer()) return;
    if (reason == LanError::NoAnswer) TryNextAddress();
    if (connections_.empty()) {
        events.push_back({.kind = Kind::ConnectFailed, .error = reason, .retryAfterSeconds = waitSeconds});
    }
}

}  // namespace sb
