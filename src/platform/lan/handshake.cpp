/*
 * Takes one end of a link from greeting to open channel, a step for each message received.
 * unconfirmed_ marks how far it is: empty until both shares are known, then holding the channel
 * until the other end's proof opens under it.
 */
#include "platform/lan/handshake.h"

#include <utility>

#include "engine/net/wire.h"

namespace sb {
namespace {

using Side = KeyExchange::Side;

// Raise the last byte whenever two versions of the game could not play each other.
constexpr std::array<std::uint8_t, 4> kProtocol{'S', 'B', 'L', 1};

}  // namespace

Bytes Handshake::Greet() {
    const KeyExchange::SessionId session = KeyExchange::NewSessionId();
    exchange_.emplace(side_, password_, session);
    return WireWriter().Write(kProtocol, session, exchange_->OwnShare()).bytes;
}

Handshake::Step Handshake::Receive(ByteSpan message) {
    if (unconfirmed_) return OnProof(message);
    return side_ == Side::Server ? OnGreeting(message) : OnServerShare(message);
}

Handshake::Step Handshake::OnGreeting(ByteSpan message) {
    std::array<std::uint8_t, kProtocol.size()> protocol{};
    KeyExchange::SessionId session{};
    KeyExchange::Share theirs{};
    if (WireReader(message).ReadLast(protocol, session, theirs) && protocol == kProtocol) {
        unconfirmed_ = exchange_.emplace(side_, password_, session).Finish(theirs);
    }
    // A message that does not parse, another protocol and a share that Finish refuses all end
    // here. A wrong password does not, as it shows only in OnProof.
    if (!unconfirmed_) return {.error = LanError::Incompatible};
    return {.reply = WireWriter().Write(exchange_->OwnShare()).bytes};
}

Handshake::Step Handshake::OnServerShare(ByteSpan message) {
    KeyExchange::Share theirs{};
    if (exchange_ && WireReader(message).ReadLast(theirs)) unconfirmed_ = exchange_->Finish(theirs);
    if (!unconfirmed_) return {.error = LanError::Incompatible};
    return {.reply = unconfirmed_->Seal({})};
}

Handshake::Step Handshake::OnProof(ByteSpan message) {
    Bytes content;
    if (unconfirmed_->Open(message, content) != SecureChannel::Verdict::Genuine) {
        return {.error = LanError::InvalidPassword};
    }
    Bytes ownProof = side_ == Side::Server ? unconfirmed_->Seal({}) : Bytes();
    // The channel moves on with its counters: each end's proof was its message 0, so the first
    // real one is numbered 1.
    return {.reply = std::move(ownProof), .channel = std::exchange(unconfirmed_, std::nullopt)};
}

}  // namespace sb
