#pragma once

#include <functional>
#include <list>

#include "lan/intruder.h"
#include "platform/lan/enet_lan.h"
#include "support/engine_test.h"

namespace sb::test {

inline constexpr RemoteCall<std::string> kSay{"say", CallTo::Others};
// What a guest says first, as the game's guests name themselves, to take its place.
inline constexpr RemoteCall<> kHello{"hello", CallTo::Server};
inline constexpr char kGameType[] = "TEST";

// A port that nothing was using a moment ago.
int FreePort();

// A peer on the real device, which notes what it hears.
struct Machine {
    Machine(ClockDevice& clock, int discoveryPort);

    EnetLan lan;
    Peers peers{lan};
    // A frozen machine is not polled, as if it had been killed or unplugged.
    bool frozen = false;
    std::vector<std::string> heard;
    std::optional<LanError> failure;
};

// Stands between one client and a server, as an eavesdropper or a bad cable would.
class Relay {
public:
    explicit Relay(int serverPort) : serverPort_(serverPort) {}

    void Poll();
    // Passes on a datagram as if it had come from that port.
    void Forward(int sourcePort, ByteSpan datagram) const;

    const int port = FreePort();
    // Answers false to lose the datagram.
    std::function<bool(Bytes&)> meddle = [](Bytes&) { return true; };
    std::vector<UdpSocket::Datagram> seen;

private:
    UdpSocket socket_ = UdpSocket::Open(port).value();
    int serverPort_;
    int clientPort_ = 0;
};

// Machines that talk over loopback, on ports of their own. Their time-outs follow `devices.clock`.
class LanFixture : public EngineTest {
protected:
    Machine& AddMachine() { return machines.emplace_back(devices.clock, discoveryPort); }
    Machine& Host(int maxConnections, std::string_view password);
    // Returns once the attempt has failed, or the guest has greeted and been heard.
    Machine& Join(std::string_view password, int throughPort = 0);
    // A machine that searches through `relay`, which keeps its query and then what answers it. It has searched once.
    Machine& SearchThroughRelay();

    void Poll();
    // Long enough for what is under way to arrive, and to be answered.
    void PollAWhile();
    // False when the condition still does not hold after a long while of real time.
    bool PollUntil(const std::function<bool()>& condition);

    const int port = FreePort();
    const int discoveryPort = FreePort();
    std::list<Machine> machines;
    std::optional<Relay> relay;
    std::list<Intruder> intruders;
};

}  // namespace sb::test
