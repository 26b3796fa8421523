#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/devices/clock_device.h"
#include "engine/devices/settings.h"
#include "platform/lan/udp.h"

// Finding games with no server to run: a searcher sends a query to everyone, and each host answers for itself.
namespace sb {

// The host's side. It answers on a thread of its own, which takes each query as it comes: read once a frame, a flood
// of them would overrun the socket, and a searcher's among them would be lost.
class HostBeacon {
public:
    // Searchers ask about twice a second, from each of their networks. What one address asks beyond this is not
    // answered.
    static constexpr int kAnswersPerSecond = 8;

    explicit HostBeacon(UdpSocket socket);
    ~HostBeacon();
    HostBeacon(const HostBeacon&) = delete;
    HostBeacon& operator=(const HostBeacon&) = delete;

    // Without one it keeps silent.
    void Advertise(std::optional<HostRecord> record);

private:
    void Reply(const UdpSocket::Datagram& query);
    // Counts the answer, unless that address has had its share of this second.
    bool MayAnswer(Ipv4 address);

    UdpSocket socket_;
    // Shows answers that left by different interfaces to be one host's.
    const std::uint64_t identity_;
    std::mutex recordMutex_;
    std::shared_ptr<const HostRecord> record_;
    // Touched by the thread alone.
    std::unordered_map<std::uint32_t, int> answered_;
    std::chrono::steady_clock::time_point secondBegan_;
    std::jthread thread_;
};

// The searcher's side. It too takes answers in on a thread of its own as they come, so that a flood of them cannot
// overrun the socket between two frames and drown a host's.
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
    ~HostFinder();
    HostFinder(const HostFinder&) = delete;
    HostFinder& operator=(const HostFinder&) = delete;

    void Search(std::string_view gameType);
    // Takes in the answers that have come.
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
    // An answer as the thread took it in.
    struct Heard {
        Ipv4 address;
        std::uint64_t identity = 0;
        HostRecord record;
    };

    // On the thread: keeps an answer that quotes a ticket and comes from near, the last one of each address.
    void Take(UdpSocket::Datagram datagram);
    // Loopback, or on one of the networks that the search went out on.
    bool IsNear(Ipv4 address) const;
    void OnAnswer(Heard& answer);
    void ForgetSilentHosts();

    ClockDevice& clock_;
    const Settings::LanDiscovery reach_;
    const int port_;
    std::string gameType_;
    std::vector<Found> found_;

    // Shared with the thread.
    std::mutex mutex_;
    // Answers must quote the last search's, or the one before it while its answers may still be on their way. A new
    // one for each search, so that only those who heard it can answer, and only for as long as it is current.
    std::array<std::uint64_t, 2> tickets_{};
    std::vector<NetworkInterface> networks_;
    // Since the last poll, and where in it each address has its answer.
    std::vector<Heard> arrived_;
    std::unordered_map<std::uint32_t, std::size_t> arrivedAt_;

    std::optional<UdpSocket> socket_;
    std::jthread thread_;
};

}  // namespace sb
