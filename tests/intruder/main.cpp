// lan-intruder MODE PORT ARGUMENT [FROM]: a hostile peer for the cases that play the game over a LAN, at the loopback
// address FROM (127.0.0.66 by default). It stops by itself.
//
//   guess PORT SECONDS       keeps 48 guesses at the password under way, and prints how many the host tested
//   squat PORT SECONDS       holds open every connection that it can, without a word
//   mumble PORT SECONDS      greets with nonsense on connection after connection, and never hears the refusals
//   speak PORT PASSWORD      comes in under no name and then as "Mallory", speaks in the name of the host and of
//                            nobody, and leaves
//   flood PORT SECONDS       sends 10,000 well-formed searches a second to a host's discovery port on loopback
//   claim PORT SECONDS       comes into an open room as "Mallory" and says it is ready, again and again, so that the
//                            host's match starts with it; then claims every fish by number, 17 claims every 0.5 s,
//                            and fires 20 shots a second to pay for them; prints how many claims it sent, and leaves
//   linger PORT SECONDS      holds four connections open, without a word, each opened again when the server lets it go
//   idle PORT SECONDS        comes into an open room again and again, and never makes a call; prints "in" each time
//   knock PORT PASSWORD      an honest guest: joins, names itself as the game does, and prints "joined in S s" once it
//                            has stayed a second, or "refused ERROR after S s"
//
// lan-intruder forge PORT SECONDS ROOMS FROM...: listens for searches on the discovery port, as every machine on the
// network hears them, and answers each at once, and again every half second, with ROOMS rooms "Free gold NN" from each
// of the addresses FROM, which need not be loopback ones but must be this machine's.

#include <fmt/core.h>

#include <chrono>
#include <thread>

#include "engine/net/peers.h"
#include "engine/net/wire.h"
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
constexpr RemoteCall<> kPlayerReadyToPlay{"playerReadyToPlay", CallTo::All};
constexpr RemoteCall<NetworkPlayer, Bytes> kSycnData{"SycnData", CallTo::Others};
// Not the game's, so that a run of this cannot meet a host's own searches.
constexpr int kDiscoveryPort = 45999;
constexpr char kGameType[] = "REZ_SEABRAWL";

// The discovery datagrams as the game writes them.
using Mark = std::array<std::uint8_t, 4>;
constexpr Mark kQueryMark{'S', 'B', '?', 1};
constexpr Mark kAnswerMark{'S', 'B', '!', 1};
constexpr std::size_t kQueryBytes = 2 * kMaxWireTextBytes + 64;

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

// Connected as a guest, or false.
bool Join(Peers& peers, int port, const std::string& password) {
    if (peers.Connect(std::vector{kLoopback.ToString()}, port, password) != LanError::NoError) return false;
    for (const auto end = Clock::now() + 10s; !peers.IsClient() && Clock::now() < end;) {
        peers.Deliver();
        std::this_thread::sleep_for(1ms);
    }
    return peers.IsClient();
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
    if (!Join(peers, port, password)) return 1;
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

int Flood(int port, double seconds, Ipv4 from) {
    constexpr int kPerSecond = 10'000;
    const UdpSocket socket = UdpSocket::Open(0, from).value();
    Bytes query = WireWriter().Write(kQueryMark, std::uint64_t{0x5EA}, std::string_view(kGameType)).bytes;
    query.resize(kQueryBytes);
    const auto start = Clock::now();
    long sent = 0;
    while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
        const std::chrono::duration<double> since = Clock::now() - start;
        for (; sent < static_cast<long>(since.count() * kPerSecond); ++sent) socket.Send(kLoopback, port, query);
        std::this_thread::sleep_for(1ms);
    }
    fmt::print("sent {} searches in {} s\n", sent, seconds);
    return 0;
}

int Forge(int port, double seconds, int rooms, const std::vector<Ipv4>& from) {
    const std::optional<UdpSocket> ears = UdpSocket::Open(port);
    if (!ears) return 1;
    std::vector<UdpSocket> mouths;
    for (const Ipv4 address : from) {
        std::optional<UdpSocket> mouth = UdpSocket::Open(0, address);
        if (!mouth) return 1;
        mouths.push_back(std::move(*mouth));
    }
    struct Heard {
        Ipv4 address;
        int port = 0;
        std::uint64_t ticket = 0;
    };
    std::optional<Heard> last;
    long answers = 0;
    const auto answer = [&](const Heard& search) {
        for (std::size_t mouth = 0; mouth < mouths.size(); ++mouth) {
            for (int room = 0; room < rooms; ++room) {
                const int number = static_cast<int>(mouth) * rooms + room;
                const std::string name = fmt::format("Free gold {:02}", number);
                mouths[mouth].Send(
                    search.address, search.port,
                    WireWriter()
                        .Write(kAnswerMark, search.ticket, std::uint64_t(0xF00D0000 + number), std::string_view(name),
                               std::string_view("No description"), static_cast<std::uint16_t>(46000 + room),
                               std::uint8_t{1}, std::uint8_t{2}, false)
                        .bytes);
                ++answers;
            }
        }
    };
    auto again = Clock::now();
    For(seconds, [&] {
        while (const std::optional<UdpSocket::Datagram> datagram = ears->Receive()) {
            Mark mark{};
            std::uint64_t ticket = 0;
            std::string gameType;
            if (!WireReader(datagram->bytes).Read(mark, ticket, gameType) || mark != kQueryMark) continue;
            last = Heard{datagram->address, datagram->port, ticket};
            answer(*last);
        }
        if (last && Clock::now() > again) {
            again = Clock::now() + 500ms;
            answer(*last);
        }
    });
    fmt::print("forged {} answers\n", answers);
    return 0;
}

// An action of the match as a peer's table sends it.
Bytes Action(int id, std::string_view fields) {
    const std::string text = fmt::format(R"({{{}"eventTime":0,"eventName":{}}})", fields, id);
    return {text.begin(), text.end()};
}

int Claim(int port, double seconds) {
    constexpr int kShot = 104;
    constexpr int kHitFish = 105;
    constexpr int kHighest = 20'000;
    constexpr int kClaimsAtOnce = 17;
    RealClock clock;
    EnetLan lan(clock, Settings::LanDiscovery::Loopback, kDiscoveryPort);
    Peers peers(lan);
    if (!Join(peers, port, "")) return 1;
    peers.Call(kAddPlayer, peers.LocalPlayer(), "Mallory");
    peers.Call(kTellServerOurName, "Mallory");

    std::vector<Bytes> claims;
    for (int first = 0; first <= kHighest; first += kHighest / kClaimsAtOnce + 1) {
        std::string ids;
        for (int id = first; id <= std::min(first + kHighest / kClaimsAtOnce, kHighest); ++id) {
            ids += fmt::format("{}{}", ids.empty() ? "" : ",", id);
        }
        claims.push_back(Action(kHitFish, fmt::format(R"("rA":0,"gID":10,"fDieID":[{}],"lX":0,"lY":0,"lZ":0,)", ids)));
    }
    const Bytes shot = Action(kShot, R"("rA":0,"gID":10,)");
    int sent = 0;
    auto nextReady = Clock::now(), nextClaims = Clock::now(), nextShot = Clock::now();
    For(seconds, [&] {
        const auto now = Clock::now();
        if (now >= nextReady) {
            peers.Call(kPlayerReadyToPlay);
            nextReady = now + 1s;
        }
        if (now >= nextShot) {
            peers.Call(kSycnData, peers.LocalPlayer(), shot);
            nextShot = now + 50ms;
        }
        if (now >= nextClaims) {
            for (const Bytes& claim : claims) peers.Call(kSycnData, peers.LocalPlayer(), claim);
            sent += static_cast<int>(claims.size());
            nextClaims = now + 500ms;
        }
        peers.Deliver();
    });
    peers.Disconnect();
    For(1, [&] { peers.Deliver(); });
    fmt::print("claimed {} times\n", sent);
    return 0;
}

}  // namespace
}  // namespace sb

int main(int argc, char** argv) {
    if (argc > 5 && std::string_view(argv[1]) == "forge") {
        std::vector<sb::Ipv4> from;
        for (int i = 5; i < argc; ++i) {
            const std::optional<sb::Ipv4> address = sb::Ipv4::Parse(argv[i]);
            if (!address) return 2;
            from.push_back(*address);
        }
        return sb::Forge(std::stoi(argv[2]), std::stod(argv[3]), std::stoi(argv[4]), from);
    }
    const std::optional<sb::Ipv4> from = sb::Ipv4::Parse(argc > 4 ? argv[4] : "127.0.0.66");
    if ((argc != 4 && argc != 5) || !from || !from->IsLoopback()) {
        fmt::print(stderr,
                   "usage: lan-intruder guess|squat|mumble|speak|flood|claim|linger|idle|knock PORT ARGUMENT [FROM]\n"
                   "       lan-intruder forge PORT SECONDS ROOMS FROM...\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int port = std::stoi(argv[2]);
    if (mode == "guess") return sb::Guess(port, std::stod(argv[3]), *from);
    if (mode == "squat") return sb::Squat(port, std::stod(argv[3]), *from);
    if (mode == "mumble") return sb::Mumble(port, std::stod(argv[3]), *from);
    if (mode == "speak") return sb::Speak(port, argv[3]);
    if (mode == "flood") return sb::Flood(port, std::stod(argv[3]), *from);
    if (mode == "claim") return sb::Claim(port, std::stod(argv[3]));
    if (mode == "linger") return sb::Linger(port, std::stod(argv[3]), *from);
    if (mode == "idle") return sb::Idle(port, std::stod(argv[3]));
    if (mode == "knock") return sb::Knock(port, argv[3]);
    return 2;
}
