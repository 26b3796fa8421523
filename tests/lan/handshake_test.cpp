#include "platform/lan/handshake.h"

#include <gtest/gtest.h>

namespace sb {
namespace {

using Side = KeyExchange::Side;
using Verdict = SecureChannel::Verdict;

// Both ends of a handshake run to its end, or to its first error.
struct Meeting {
    explicit Meeting(std::string_view clientPassword, const std::function<void(std::size_t, Bytes&)>& meddle = {}) {
        InitCryptography();
        Handshake ends[] = {{Side::Server, HashPassword("pearl")}, {Side::Client, HashPassword(clientPassword)}};
        Bytes message = ends[1].Greet();
        for (std::size_t turn = 0; turn < 4 && error == LanError::NoError; ++turn) {
            if (meddle) meddle(turn, message);
            transcript.push_back(message);
            Handshake::Step step = ends[turn % 2].Receive(message);
            (turn % 2 == 0 ? server : client) = std::move(step.channel);
            message = std::move(step.reply);
            error = step.error;
        }
    }

    std::optional<SecureChannel> client;
    std::optional<SecureChannel> server;
    std::vector<Bytes> transcript;
    LanError error = LanError::NoError;
};

TEST(HandshakeTest, AWrongPasswordEndsItBeforeTheServerHasProvedAnything) {
    const Meeting meeting("coral");
    EXPECT_EQ(meeting.error, LanError::InvalidPassword);
    EXPECT_EQ(meeting.transcript.size(), 3u);
    EXPECT_FALSE(meeting.client || meeting.server);
}

TEST(HandshakeTest, NoChangedOrReplayedMessageOpensAChannel) {
    const Meeting honest("pearl");
    ASSERT_TRUE(honest.client && honest.server);

    for (std::size_t target = 0; target < honest.transcript.size(); ++target) {
        for (std::size_t byte = 0; byte < honest.transcript[target].size(); ++byte) {
            const Meeting changed("pearl", [&](std::size_t turn, Bytes& message) {
                if (turn == target) message[byte] ^= 2;
            });
            EXPECT_FALSE(changed.client) << "message " << target << ", byte " << byte;
        }
    }
    for (const std::size_t side : {0, 1}) {
        const Meeting replayed("pearl", [&](std::size_t turn, Bytes& message) {
            if (turn % 2 == side) message = honest.transcript[turn];
        });
        EXPECT_FALSE(replayed.client || replayed.server);
    }
}

// With the identity as a share, the shared secret would not depend on the password.
TEST(HandshakeTest, TheIdentityIsRefusedAsAShare) {
    for (const std::size_t target : {0, 1}) {
        const Meeting meeting("pearl", [&](std::size_t turn, Bytes& message) {
            if (turn == target) std::fill(message.end() - sizeof(KeyExchange::Share), message.end(), 0);
        });
        EXPECT_EQ(meeting.error, LanError::Incompatible);
    }
}

TEST(SecureChannelTest, TakesEachMessageOnceInOrderAndFromTheOtherEndOnly) {
    Meeting meeting("pearl");
    const Bytes first = meeting.client->Seal(Bytes{1, 2, 3});
    meeting.client->Seal(Bytes{4});
    const Bytes third = meeting.client->Seal(Bytes{5});
    Bytes damaged = first;
    damaged[9] ^= 1;

    Bytes message;
    EXPECT_EQ(meeting.client->Open(first, message), Verdict::Junk);
    EXPECT_EQ(meeting.server->Open(damaged, message), Verdict::Junk);
    EXPECT_EQ(meeting.server->Open(first, message), Verdict::Genuine);
    EXPECT_EQ(message, (Bytes{1, 2, 3}));
    EXPECT_EQ(meeting.server->Open(first, message), Verdict::Junk);
    EXPECT_EQ(meeting.server->Open(third, message), Verdict::Gap);
}

}  // namespace
}  // namespace sb
