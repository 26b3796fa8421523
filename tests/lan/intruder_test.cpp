#include <gmock/gmock.h>

#include <thread>

#include "engine/core/log.h"
#include "lan/lan_fixture.h"

// A hostile peer at an address of its own tries to get past the host, and a player at another address still gets in.
namespace sb::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

class HostilePeer : public LanFixture {
protected:
    ~HostilePeer() override { Log::SetSink(previousSink_); }

    // Lets time pass as the peers see it, a little at each poll.
    void Spend(double seconds, const std::function<void()>& eachPoll) {
        constexpr double kTick = 0.05;
        for (double spent = 0; spent < seconds; spent += kTick) {
            devices.clock.seconds += kTick;
            Poll();
            eachPoll();
            std::this_thread::sleep_for(1ms);
        }
    }

    std::vector<std::string> warnings;

private:
    Log::Sink previousSink_ = Log::SetSink([this](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) warnings.emplace_back(line);
    });
};

TEST_F(HostilePeer, AGuesserIsHeldBackAtItsOwnAddressAlone) {
    Host(2, "4711");
    Intruder& guesser = intruders.emplace_back(port);
    int guesses = 0;
    const auto keepGuessing = [&] {
        while (guesser.GuessesUnderWay() < 48) guesser.Guess(fmt::format("{:04}", guesses++));
    };
    Spend(30, keepGuessing);

    Machine& player = AddMachine();
    player.peers.Connect(std::vector{kLoopback.ToString()}, port, "4711");
    Spend(1, keepGuessing);
    EXPECT_TRUE(player.peers.IsClient());

    Spend(28, keepGuessing);
    const auto answered = [&](LanError verdict) {
        return std::ranges::count(guesser.verdicts, verdict, &std::pair<std::string, LanError>::second);
    };
    EXPECT_LE(answered(LanError::InvalidPassword), Transport::kMostWrongProofsAMinute);
    EXPECT_GT(answered(LanError::TooManyAttempts), 0);
    // It is told how long it must wait: until its oldest wrong proof of the last minute is a minute old.
    EXPECT_GT(guesser.heldBackFor, 0);
    EXPECT_LE(guesser.heldBackFor, LanDevice::kLongestHoldBackSeconds);
    EXPECT_EQ(std::ranges::count_if(
                  warnings, [](const std::string& line) { return line.find("127.0.0.66") != std::string::npos; }),
              1);
}

// A guest tries without a password when the list showed none, so such a try is no guess. Saying so cannot hide one.
TEST_F(HostilePeer, ATryWithoutAPasswordIsNoGuessAndCannotCarryOne) {
    Host(2, "4711");
    for (int i = 0; i < 2 * Transport::kMostWrongProofsAMinute; ++i) {
        ASSERT_EQ(Join("").failure, LanError::InvalidPassword);
    }
    EXPECT_TRUE(Join("4711").peers.IsClient());
    EXPECT_TRUE(warnings.empty());

    Intruder& liar = intruders.emplace_back(port);
    for (int i = 0; i <= Transport::kMostWrongProofsAMinute; ++i) {
        liar.Guess(i == 0 ? "4711" : fmt::format("{:04}", i), true);
        EXPECT_TRUE(PollUntil([&] { return liar.GuessesUnderWay() == 0; }));
        devices.clock.seconds += Transport::kLongestWaitSeconds;
    }
    using Verdict = std::pair<std::string, LanError>;
    EXPECT_EQ(liar.verdicts.front(), Verdict("4711", LanError::InvalidPassword));
    EXPECT_EQ(liar.verdicts.back().second, LanError::TooManyAttempts);
}

TEST_F(HostilePeer, ConnectionsThatNeverGreetCannotKeepAPlayerOut) {
    Host(2, "pearl");
    intruders.emplace_back(port).Squat(64, 100000);
    PollAWhile();
    Machine& first = Join("pearl");
    EXPECT_TRUE(first.peers.IsClient()) << ToString(first.failure.value_or(LanError::NoError));

    // Enough addresses to fill every slot, each with as many as it may.
    for (std::uint32_t i = 0; i < 20; ++i) {
        intruders.emplace_back(port, Ipv4{Intruder::kAddress.bits + 1 + i}).Squat(Transport::kMostWaitingPerAddress, 0);
    }
    PollAWhile();
    Machine& second = Join("pearl");
    EXPECT_TRUE(second.peers.IsClient()) << ToString(second.failure.value_or(LanError::NoError));
}

// A refused newcomer keeps its slot until it acknowledges the refusal, so two addresses that never do could fill them
// all.
TEST_F(HostilePeer, RefusedConnectionsThatNeverTakeTheirLeaveCannotKeepAPlayerOut) {
    Host(2, "pearl");
    for (std::uint32_t i = 0; i < 2; ++i) intruders.emplace_back(port, Ipv4{Intruder::kAddress.bits + i}).Mumble(32);
    EXPECT_TRUE(PollUntil([&] { return std::ranges::none_of(intruders, &Intruder::IsMumbling); }));
    Machine& player = Join("pearl");
    EXPECT_TRUE(player.peers.IsClient()) << ToString(player.failure.value_or(LanError::NoError));
}

}  // namespace
}  // namespace sb::test
