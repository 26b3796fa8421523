#pragma once

#include "platform/lan/secure_channel.h"

namespace sb {

// One end of the four messages that open a link:
//
//     client: protocol, session id, share        server: share
//     client: an empty sealed message            server: an empty sealed message
//
// The client proves the password first, so the server shows nothing to one that does not know it.
class Handshake {
public:
    Handshake(KeyExchange::Side side, const Secret& password) : side_(side), password_(password) {}

    struct Step {
        // To be sent, unless empty.
        Bytes reply;
        // Set by the last step.
        std::optional<SecureChannel> channel;
        LanError error = LanError::NoError;
    };

    // The client's first message.
    Bytes Greet();
    // Not to be called again after a step with a channel or an error.
    Step Receive(ByteSpan message);
    // The next message received is the other end's proof of the password.
    bool AwaitsProof() const { return unconfirmed_.has_value(); }

private:
    Step OnGreeting(ByteSpan message);
    Step OnServerShare(ByteSpan message);
    Step OnProof(ByteSpan message);

    KeyExchange::Side side_;
    Secret password_;
    std::optional<KeyExchange> exchange_;
    std::optional<SecureChannel> unconfirmed_;
};

}  // namespace sb
