#pragma once

#include "platform/lan/discovery.h"
#include "platform/lan/transport.h"

namespace sb {

// The real LAN device: sessions on ENet, and discovery on a UDP port of its own. It holds no socket until it is used.
class EnetLan final : public LanDevice {
public:
    static constexpr int kDiscoveryPort = 45673;

    // The clock times out silent peers, so it must keep pace with theirs. Throws StartupError.
    EnetLan(ClockDevice& clock, Settings::LanDiscovery reach, int discoveryPort = kDiscoveryPort);
    ~EnetLan() override;

    LanError Listen(int port, int maxLinks, std::string_view password) override;
    LanError Connect(std::span<const std::string> addresses, int port, std::string_view password) override;
    void SetMaxLinks(int maxLinks) override;
    bool Seat(Link link) override { return transport_ && transport_->Seat(link); }
    void Close() override;

    void Send(Link link, ByteSpan message) override;
    void Poll(std::vector<Event>& events) override;

    void Advertise(std::optional<HostRecord> record) override;
    void SearchHosts(std::string_view gameType) override { finder_.Search(gameType); }
    std::vector<HostRecord> Hosts() override { return finder_.Hosts(); }

    std::string LocalAddress() override;
    bool HasPublicAddress() override;
    // Judged from the machine's own addresses. There is no punch-through, so asking about it changes nothing.
    Connectivity TestConnection() override;
    Connectivity TestConnectionNat() override { return TestConnection(); }

private:
    ClockDevice& clock_;
    const int discoveryPort_;
    Link lastLink_ = 0;
    HostFinder finder_;
    std::optional<HostBeacon> beacon_;
    std::unique_ptr<Transport> transport_;
    // The last session, while its last messages are on their way.
    std::unique_ptr<Transport> closing_;
};

}  // namespace sb
