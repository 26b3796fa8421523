// lan_bench [SECONDS]: a LAN host on loopback against a hostile peer at an address of its own. It prints how many wrong
// passwords a second the host tests while the peer keeps 48 guesses under way for SECONDS (60 by default), and how long
// a player at another address waits to join while the peer holds open every connection that it can. The host and the
// player poll once a frame, at 60 frames a second, as the game does; the peer as fast as it likes.

#include <thread>

#include "figures.h"
#include "lan/intruder.h"
#include "platform/lan/enet_lan.h"
#include "platform/system/real_clock.h"

namespace sb::bench {
namespace {

using namespace std::chrono_literals;

constexpr int kPort = 45872;
constexpr int kDiscoveryPort = 45873;
constexpr int kGuessesUnderWay = 48;
constexpr int kJoins = 20;
constexpr double kJoinPatienceMs = 10'000;
constexpr double kFrameMs = 1000.0 / 60;

// True once a frame.
bool FrameIsDue(double& lastFrame) {
    if (Milliseconds() - lastFrame < kFrameMs) return false;
    lastFrame = Milliseconds();
    return true;
}

struct Host {
    explicit Host(RealClock& clock) : lan(clock, Settings::LanDiscovery::Loopback, kDiscoveryPort) {
        if (lan.Listen(kPort, LanDevice::kMaxLinks, "4711") != LanError::NoError) throw std::runtime_error("no port");
    }
    void Poll() {
        events.clear();
        lan.Poll(events);
    }

    EnetLan lan;
    std::vector<LanDevice::Event> events;
};

void MeasureGuessing(RealClock& clock, double seconds) {
    Host host(clock);
    test::Intruder guesser(kPort);
    int guesses = 0;
    const double start = Milliseconds();
    double lastFrame = 0;
    while (Milliseconds() - start < seconds * 1e3) {
        while (guesser.GuessesUnderWay() < kGuessesUnderWay) guesser.Guess(fmt::format("{:04}", guesses++ % 10000));
        guesser.Poll();
        if (FrameIsDue(lastFrame)) host.Poll();
        std::this_thread::sleep_for(100us);
    }
    const auto tested =
        std::ranges::count(guesser.verdicts, LanError::InvalidPassword, &std::pair<std::string, LanError>::second);
    fmt::print("wrong passwords tested: {} in {:.0f} s, {:.2f} a second ({} guesses begun)\n", tested, seconds,
               static_cast<double>(tested) / seconds, guesses);
}

void MeasureJoinsUnderFlood(RealClock& clock) {
    Host host(clock);
    test::Intruder squatter(kPort);
    squatter.Squat(64, 10'000'000);
    double lastFrame = 0;
    // Answers whether the host has polled.
    const auto pollAll = [&] {
        squatter.Poll();
        std::this_thread::sleep_for(100us);
        if (!FrameIsDue(lastFrame)) return false;
        host.Poll();
        return true;
    };
    for (const double until = Milliseconds() + 2000; Milliseconds() < until;) pollAll();

    Samples waits;
    int failed = 0;
    for (int join = 0; join < kJoins; ++join) {
        EnetLan player(clock, Settings::LanDiscovery::Loopback, kDiscoveryPort + 1);
        const double start = Milliseconds();
        player.Connect(std::vector{kLoopback.ToString()}, kPort, "4711");
        std::vector<LanDevice::Event> events;
        bool done = false;
        while (!done && Milliseconds() - start < kJoinPatienceMs) {
            if (!pollAll()) continue;
            events.clear();
            player.Poll(events);
            for (const LanDevice::Event& event : events) {
                if (event.kind == LanDevice::Event::Kind::Opened) waits.Add(Milliseconds() - start);
                failed += event.kind == LanDevice::Event::Kind::ConnectFailed;
                done = done || event.kind != LanDevice::Event::Kind::Message;
            }
        }
        failed += !done;
        player.Close();
        for (const double until = Milliseconds() + 100; Milliseconds() < until;) pollAll();
    }
    if (waits.Count() == 0) {
        fmt::print("joins during the flood: all {} failed\n", kJoins);
    } else {
        fmt::print(
            "joins during the flood: {} of {} got in, {} failed; waited {:.0f} ms at the median, {:.0f} ms at most\n",
            waits.Count(), kJoins, failed, waits.Median(), waits.Most());
    }
}

}  // namespace
}  // namespace sb::bench

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::stod(argv[1]) : 60;
    sb::RealClock clock;
    sb::bench::MeasureGuessing(clock, seconds);
    sb::bench::MeasureJoinsUnderFlood(clock);
}
