#include "lan/intruder.h"

#include "platform/lan/transport.h"

#include <arpa/inet.h>
#include <enet/enet.h>

#include <algorithm>
#include <utility>

namespace sb::test {
namespace {

constexpr std::size_t kMostConnections = 256;
// Marks a peer whose datagrams are no longer read.
char deaf;

void Transmit(ENetPeer& peer, ByteSpan bytes) {
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(&peer, 0, packet) != 0) enet_packet_destroy(packet);
}

}  // namespace

Intruder::Intruder(int serverPort, Ipv4 address) : serverPort_(serverPort) {
    InitCryptography();
    const ENetAddress own{htonl(address.bits), 0};
    host_ = enet_host_create(&own, kMostConnections, 1, 0, 0);
    host_->checksum = enet_crc32;
    host_->intercept = Deafen;
}

// Drops what comes for a deaf peer before ENet could acknowledge it.
int Intruder::Deafen(ENetHost* host, ENetEvent* /*event*/) {
    if (host->receivedDataLength < sizeof(enet_uint16)) return 0;
    const auto header = static_cast<enet_uint16>(host->receivedData[0] << 8 | host->receivedData[1]);
    const std::size_t peer = header & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    return peer < host->peerCount && host->peers[peer].data == &deaf;
}

Intruder::~Intruder() {
    for (const auto& [peer, attempt] : attempts_) enet_peer_disconnect_now(peer, 0);
    enet_host_destroy(host_);
}

void Intruder::Guess(std::string password, bool claimsNone) {
    const Secret secret = HashPassword(password);
    Open({Handshake(KeyExchange::Side::Client, secret), std::move(password)},
         claimsNone ? Transport::kWithoutPassword : 0);
}

void Intruder::Squat(int connections, int renewals) {
    renewals_ = renewals;
    for (int i = 0; i < connections; ++i) Open({});
}

void Intruder::Mumble(int connections) {
    mumblesLeft_ = connections;
    MumbleNext();
}

void Intruder::MumbleNext() {
    mumbling_ = mumblesLeft_ > 0;
    if (!mumbling_) return;
    --mumblesLeft_;
    Open({.mumbles = true});
}

int Intruder::GuessesUnderWay() const {
    return static_cast<int>(
        std::ranges::count_if(attempts_, [](const auto& entry) { return entry.second.handshake.has_value(); }));
}

void Intruder::Open(Attempt attempt, std::uint32_t said) {
    ENetAddress server{htonl(kLoopback.bits), static_cast<enet_uint16>(serverPort_)};
    ENetPeer* peer = enet_host_connect(host_, &server, 1, said);
    if (!peer) return;
    peer->data = nullptr;
    attempts_.emplace(peer, std::move(attempt));
}

void Intruder::Close(ENetPeer* peer, LanError verdict) {
    const auto found = attempts_.find(peer);
    if (found == attempts_.end()) return;
    Attempt attempt = std::move(found->second);
    attempts_.erase(found);
    if (attempt.mumbles) {
        // One that was refused before it could greet.
        if (std::exchange(peer->data, nullptr) != &deaf) MumbleNext();
    } else if (attempt.handshake) {
        verdicts.emplace_back(attempt.password, verdict);
    } else if (renewals_ > 0) {
        --renewals_;
        Open({});
    }
}

void Intruder::Poll() {
    for (ENetEvent event; enet_host_service(host_, &event, 0) > 0;) {
        const auto found = attempts_.find(event.peer);
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            // The reason is in the low byte; a held-back address is told above it how long it must wait.
            const auto reason = static_cast<LanError>(event.data & 0xFF);
            if (reason == LanError::TooManyAttempts) heldBackFor = static_cast<int>(event.data >> 8);
            Close(event.peer, reason == LanError::NoError ? LanError::NoAnswer : reason);
        } else if (found != attempts_.end() && found->second.mumbles) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                Transmit(*event.peer, Bytes{'?'});
                event.peer->data = &deaf;
                MumbleNext();
            }
        } else if (found == attempts_.end() || !found->second.handshake) {
            // A squatter says nothing.
        } else if (event.type == ENET_EVENT_TYPE_CONNECT) {
            Transmit(*event.peer, found->second.handshake->Greet());
        } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            Handshake::Step step = found->second.handshake->Receive({event.packet->data, event.packet->dataLength});
            if (!step.reply.empty()) Transmit(*event.peer, step.reply);
            if (step.channel || step.error != LanError::NoError) {
                enet_peer_disconnect_later(event.peer, 0);
                Close(event.peer, step.error);
            }
        }
        enet_packet_destroy(event.packet);
    }
    enet_host_flush(host_);
}

}  // namespace sb::test
