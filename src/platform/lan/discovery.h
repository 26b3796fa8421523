#pragma once

#include <array>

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
    // An address holds one host at most, as a host answers from the one discovery port, and only addresses on the
    // searcher's own networks are heard. So a stranger who would fill this before a host answers needs more
    // addresses than a network of 4000 machines has.
    static constexpr std::size_t kMaxHosts = 4096;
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
    // Loopback, or on one of the networks that the search went out on.
    bool IsNear(Ipv4 address) const;
    void ForgetSilentHosts();

    ClockDevice& clock_;
    const Settings::LanDiscovery reach_;
    const int port_;
    std::optional<UdpSocket> socket_;
    std::string gameType_;
    // Answers must quote the last search's, or the one before it while its answers may still be on their way. A new
    // one for each search, so that only those who heard it can answer, and only for as long as it is current.
    std::array<std::uint64_t, 2> tickets_{};
    std::vector<NetworkInterface> networks_;
    std::vector<Found> found_;
};

}  // namespace sb
