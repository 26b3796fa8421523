#pragma once

#include <array>

#include "engine/devices/lan_device.h"

namespace sb {

// Makes the cryptography ready; it may be called any number of times. Throws StartupError.
void InitCryptography();
// From the system's generator, not the engine's: what a peer must not guess cannot be replayable.
std::uint64_t UnguessableNumber();

// Secret bytes, wiped when they go.
struct Secret {
    ~Secret();

    std::array<std::uint8_t, 32> bytes{};
};

// What is kept of a password.
Secret HashPassword(std::string_view password);

// ChaCha20-Poly1305 with a key and a counter for each direction.
class SecureChannel {
public:
    // Junk is forged, damaged or replayed. A gap is a true message that shows an earlier one to be lost.
    enum class Verdict { Genuine, Junk, Gap };

    // What sealing adds to a message.
    static constexpr std::size_t kOverhead = 24;

    SecureChannel(const Secret& sendKey, const Secret& receiveKey) : sendKey_(sendKey), receiveKey_(receiveKey) {}

    Bytes Seal(ByteSpan message);
    Verdict Open(ByteSpan sealed, Bytes& message);

private:
    Secret sendKey_;
    Secret receiveKey_;
    std::uint64_t sent_ = 0;
    std::uint64_t received_ = 0;
};

// One end of CPace over ristretto255: a Diffie-Hellman exchange whose generator is hashed from the password. The two
// ends get the same keys only if their passwords match. A listener learns nothing to test guesses against, and a false
// peer tests one guess for each connection. The first sealed message each way confirms the keys.
class KeyExchange {
public:
    enum class Side { Client, Server };
    // Chosen by the client, afresh for each connection.
    using SessionId = std::array<std::uint8_t, 16>;
    using Share = std::array<std::uint8_t, 32>;

    static SessionId NewSessionId();

    KeyExchange(Side side, const Secret& password, const SessionId& session);

    const Share& OwnShare() const { return share_; }
    // Nothing when the other end's share is not a point of the group, or is its identity.
    std::optional<SecureChannel> Finish(const Share& theirs) const;

private:
    Side side_;
    SessionId session_;
    Secret scalar_;
    Share share_{};
};

}  // namespace sb
