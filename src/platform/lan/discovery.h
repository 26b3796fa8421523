#pragma once

#include "engine/devices/clock_device.h"
#include "engine/devices/settings.h"
#include "platform/lan/udp.h"

// Finding games with no server to run: a searcher sends a query to everyone, and each host answers for itself.
namespace sb {

// The host's side.
class HostBeacon {
public:
    explicit HostBeacon(UdpSocket socket);

    // Answers the queries that are waiting.
    void Poll();

    // Without one it keeps silent.
    std::optional<HostRecord> record;

private:
    UdpSocket socket_;
    // Shows answers that left by different interfaces to be one host's.
    std::uint64_t identity_;
};

// The searcher's side.
class HostFinder {
public:
    static constexpr std::size_t kMaxHosts = 64;
    // One address may run several hosts, on ports of their own, but it cannot crowd out the rest.
    static constexpr int kMaxHostsPerAddress = 4;
    // A host that has not answered for this long is no longer listed.
    static constexpr double kMemorySeconds = 3.5;

    HostFinder(ClockDevice& clock, Settings::LanDiscovery reach, int port)
        : clock_(clock), reach_(reach), port_(port) {}

    void Search(std::string_view gameType);
    // Takes in the answers that are waiting.
    void Poll();
    std::vector<HostRecord> Hosts();

private:
    // The word of one address. An answer from another never changes it.
    struct Found {
        Ipv4 address;
        std::uint64_t identity = 0;
        double heardAt = 0;
        HostRecord record;
    };

    void OnAnswer(const UdpSocket::Datagram& datagram);
    void ForgetSilentHosts();
    bool IsHeardOnLoopback(std::uint64_t identity) const;

    ClockDevice& clock_;
    const Settings::LanDiscovery reach_;
    const int port_;
    std::optional<UdpSocket> socket_;
    std::string gameType_;
    // Answers must quote it, so they come from those who heard the query.
    std::uint64_t ticket_ = 0;
    std::vector<Found> found_;
};

}  // namespace sb
