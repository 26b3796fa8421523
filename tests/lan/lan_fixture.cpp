#include "lan/lan_fixture.h"

#include <chrono>
#include <thread>

namespace sb::test {

using namespace std::chrono_literals;

// Below the range from which the system hands out ports.
int FreePort() {
    InitCryptography();
    for (;;) {
        const int port = 10000 + static_cast<int>(UnguessableNumber() % 20000);
        if (UdpSocket::Open(port)) return port;
    }
}

Machine::Machine(ClockDevice& clock, int discoveryPort) : lan(clock, Settings::LanDiscovery::Loopback, discoveryPort) {
    auto& owner = GameObject::Create("Machine").Add<Component>();
    peers.Handle(kSay, owner, [this](const NetworkPlayer&, const std::string& text) { heard.push_back(text); });
    peers.Handle(kHello, owner, [](const NetworkPlayer&) {});
    peers.failedToConnect.Connect(owner, [this](LanError error) { failure = error; });
}

void Relay::Poll() {
    while (auto datagram = socket_.Receive()) {
        if (datagram->port != serverPort_) clientPort_ = datagram->port;
        seen.push_back(*datagram);
        if (meddle(datagram->bytes)) Forward(datagram->port, datagram->bytes);
    }
}

void Relay::Forward(int sourcePort, ByteSpan datagram) const {
    socket_.Send(kLoopback, sourcePort == serverPort_ ? clientPort_ : serverPort_, datagram);
}

Machine& LanFixture::Host(int maxConnections, std::string_view password) {
    Machine& host = AddMachine();
    EXPECT_EQ(host.peers.StartServer(maxConnections, port, password), LanError::NoError);
    host.peers.RegisterHost(kGameType, "Reef", "No description");
    return host;
}

Machine& LanFixture::Join(std::string_view password, int throughPort) {
    Machine& guest = AddMachine();
    guest.peers.Connect(std::vector{kLoopback.ToString()}, throughPort ? throughPort : port, password);
    EXPECT_TRUE(PollUntil([&] { return guest.peers.IsClient() || guest.failure; }));
    guest.peers.Call(kHello);
    PollAWhile();
    return guest;
}

Machine& LanFixture::SearchThroughRelay() {
    relay.emplace(discoveryPort);
    Machine& searcher = machines.emplace_back(devices.clock, relay->port);
    searcher.lan.SearchHosts(kGameType);
    return searcher;
}

void LanFixture::Poll() {
    for (Machine& machine : machines) {
        if (!machine.frozen) machine.peers.Deliver();
    }
    if (relay) relay->Poll();
    for (Intruder& intruder : intruders) intruder.Poll();
}

void LanFixture::PollAWhile() {
    PollUntil([polls = 0]() mutable { return ++polls > 20; });
}

bool LanFixture::PollUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    for (Poll(); !condition(); Poll()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

}  // namespace sb::test
