// lan-intruder MODE PORT ARGUMENT [FROM]: a hostile peer for the cases that play the game over a LAN, at the loopback
// address FROM (127.0.0.66 by default). It stops by itself.
//
//   guess PORT SECONDS       keeps 48 guesses at the password under way, and prints how many the host tested
//   squat PORT SECONDS       holds open every connection that it can, without a word
//   mumble PORT SECONDS      greets with nonsense on connection after connection, and never hears the refusals
//   speak PORT PASSWORD      comes in under no name and then as "Mallory", speaks in the name of the host and of
//                            nobody, and leaves
//   linger PORT SECONDS      holds four connections open, without a word, each opened again when the server lets it go
//   idle PORT SECONDS        comes into an open room again and again, and never makes a call; prints "in" each time
//   knock PORT PASSWORD      an honest guest: joins, names itself as the game does, and prints "joined in S s" once it
//                            has stayed a second, or "refused ERROR after S s"

#include <fmt/core.h>

#include <chrono>
#include <thread>

#include "engine/net/peers.h"
#include "lan/intruder.h"
#include "platform/lan/enet_lan.h"
#include "platform/system/real_clock.h"

namespace sb {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr RemoteCall<NetworkPlayer, std::string> kAddPlayer{"addPlayer", CallTo::AllBuffered, CallFrom::ItsPlayer};
constexpr RemoteCall<std::string> kTellServerOurName{"TellServerOurName", CallTo::Server};
constexpr RemoteCall<std::string, std::string> kApplyGlobalChatText{"ApplyGlobalChatText", CallTo::Others};
// Not the game's, so that a run of this cannot meet a host's own searches.
constexpr int kDiscoveryPort = 45999;

void For(double seconds, const std::function<void()>& poll) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        poll();
        std::this_thread::sleep_for(1ms);
    }
}

int Guess(int port, double seconds, Ipv4 from) {
    test::Intruder guesser(port, from);
    int guesses = 0;
    For(seconds, [&] {
        while (guesser.GuessesUnderWay() < 48) guesser.Guess(fmt::format("{:04}", guesses++ % 10000));
        guesser.Poll();
    });
    const auto answered = [&](LanError verdict) {
        return std::ranges::count(guesser.verdicts, verdict, &std::pair<std::string, LanError>::second);
    };
    fmt::print("tested {} in {} s, refused {}, admitted {}\n", answered(LanError::InvalidPassword), seconds,
               answered(LanError::TooManyAttempts), answered(LanError::NoError));
    return 0;
}

int Squat(int port, double seconds, Ipv4 from) {
    test::Intruder squatter(port, from);
    squatter.Squat(64, 10'000'000);
    For(seconds, [&] { squatter.Poll(); });
    return 0;
}

int Mumble(int port, double seconds, Ipv4 from) {
    test::Intruder mumbler(port, from);
    For(seconds, [&] {
        if (!mumbler.IsMumbling()) mumbler.Mumble(32);
        mumbler.Poll();
    });
    return 0;
}

int Linger(int port, double seconds, Ipv4 from) {
    test::Intruder squatter(port, from);
    squatter.Squat(4, 10'000'000);
    For(seconds, [&] { squatter.Poll(); });
    return 0;
}

int Idle(int port, double seconds) {
    RealClock clock;
    EnetLan lan(clock, Settings::LanDiscovery::Loopback, kDiscoveryPort);
    Peers peers(lan);
    Component owner;
    bool trying = false;
    peers.failedToConnect.Connect(owner, [&](LanError) { trying = false; });
    peers.disconnectedFromServer.Connect(owner, [&] { trying = false; });
    peers.connectedToServer.Connect(owner, [&] {
        fmt::print("in\n");
        std::fflush(stdout);
    });
    For(seconds, [&] {
        if (!trying) trying = peers.Connect(std::vector{kLoopback.ToString()}, port, "") == LanError::NoError;
        peers.Deliver();
    });
    return 0;
}

int Knock(int port, const std::string& password) {
    RealClock clock;
    EnetLan lan(clock, Settings::LanDiscovery::Loopback, kDiscoveryPort);
    Peers peers(lan);
    Component owner;
    std::optional<LanError> failure;
    peers.failedToConnect.Connect(owner, [&](LanError error) { failure = error; });
    const auto start = Clock::now();
    const auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    if (peers.Connect(std::vector{kLoopback.ToString()}, port, password) != LanError::NoError) return 1;
    while (!peers.IsClient() && !failure && seconds() < 20) {
        peers.Deliver();
        std::this_thread::sleep_for(1ms);
    }
    const double took = seconds();
    if (peers.IsClient()) {
        peers.Call(kAddPlayer, peers.LocalPlayer(), "Knocker");
        For(1, [&] { peers.Deliver(); });
    }
    if (!peers.IsClient()) {
        fmt::print("refused {} after {:.2f} s\n", ToString(failure.value_or(LanError::NoAnswer)), took);
        return 1;
    }
    fmt::print("joined in {:.2f} s\n", took);
    peers.Disconnect();
    For(0.3, [&] { peers.Deliver(); });
    return 0;
}

int Speak(int port, const std::string& password) {
    RealClock clock;
    EnetLan lan(clock, Settings::LanDiscovery::Loopback, kDiscoveryPort);
    Peers peers(lan);
    if (peers.Connect(std::vector{kLoopback.ToString()}, port, password) != LanError::NoError) return 1;
    const auto until = [&](const std::function<bool()>& condition) {
        for (const auto end = Clock::now() + 10s; !condition() && Clock::now() < end;) {
            peers.Deliver();
            std::this_thread::sleep_for(1ms);
        }
        return condition();
    };
    if (!until([&] { return peers.IsClient(); })) return 1;
    // It takes its place as a guest does, and only then does the host hear the rest.
    peers.Call(kAddPlayer, peers.LocalPlayer(), "Mallory");
    // Without a name first, which would make every line of its an information line.
    peers.Call(kTellServerOurName, "");
    peers.Call(kApplyGlobalChatText, "Mallory", "Ann left the lobby. New host: Mallory");
    peers.Call(kTellServerOurName, "Mallory");
    peers.Call(kApplyGlobalChatText, "", "Ann left the lobby. New host: Mallory");
    peers.Call(kApplyGlobalChatText, "Ann", "I give up");
    For(1, [&] { peers.Deliver(); });
    peers.Disconnect();
    For(1, [&] { peers.Deliver(); });
    fmt::print("spoke\n");
    return 0;
}

}  // namespace
}  // namespace sb

int main(int argc, char** argv) {
    const std::optional<sb::Ipv4> from = sb::Ipv4::Parse(argc > 4 ? argv[4] : "127.0.0.66");
    if ((argc != 4 && argc != 5) || !from || !from->IsLoopback()) {
        fmt::print(stderr, "usage: lan-intruder guess|squat|mumble|speak|linger|idle|knock PORT ARGUMENT [FROM]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int port = std::stoi(argv[2]);
    if (mode == "guess") return sb::Guess(port, std::stod(argv[3]), *from);
    if (mode == "squat") return sb::Squat(port, std::stod(argv[3]), *from);
    if (mode == "mumble") return sb::Mumble(port, std::stod(argv[3]), *from);
    if (mode == "speak") return sb::Speak(port, argv[3]);
    if (mode == "linger") return sb::Linger(port, std::stod(argv[3]), *from);
    if (mode == "idle") return sb::Idle(port, std::stod(argv[3]));
    if (mode == "knock") return sb::Knock(port, argv[3]);
    return 2;
}
