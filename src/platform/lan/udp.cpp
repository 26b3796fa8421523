/*
 * Wraps the system's IPv4 sockets and interface list so that callers deal only in host-order
 * addresses and ports. Byte order is swapped at this boundary alone, on the way into and out of
 * socket structures. A socket comes from Open, which hands it over only once it is bound, and it
 * owns its descriptor until it is destroyed. Failures come back as empty results, zero or false,
 * never as exceptions of its own.
 */
#include "platform/lan/udp.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace sb {
namespace {

constexpr std::size_t kMaxDatagramBytes = 4096;

// The prefix must be from 1 to 32, since IsPublic shifts by 32 less the prefix and a shift by 32
// is undefined.
struct Range {
    std::uint32_t first;
    int prefixLength;
};

// 10/8, 100.64/10, 127/8, 169.254/16, 172.16/12 and 192.168/16.
constexpr Range kPrivateRanges[] = {{0x0A000000, 8},  {0x64400000, 10}, {0x7F000000, 8},
                                    {0xA9FE0000, 16}, {0xAC100000, 12}, {0xC0A80000, 16}};

sockaddr_in SocketAddress(Ipv4 address, int port) {
    return {.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port)), .sin_addr{htonl(address.bits)}};
}

Ipv4 AddressOf(const sockaddr* address) {
    return {ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr)};
}

}  // namespace

std::optional<Ipv4> Ipv4::Parse(const std::string& text) {
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1) return std::nullopt;
    return Ipv4{ntohl(address.s_addr)};
}

std::string Ipv4::ToString() const {
    return fmt::format("{}.{}.{}.{}", bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF);
}

bool Ipv4::IsPublic() const {
    return std::ranges::none_of(kPrivateRanges,
                                [this](Range range) { return (bits ^ range.first) >> (32 - range.prefixLength) == 0; });
}

std::vector<NetworkInterface> ListInterfaces() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return {};
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owner(first, freeifaddrs);

    std::vector<NetworkInterface> interfaces;
    std::ptrdiff_t running = 0;
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        if ((entry->ifa_flags & (IFF_UP | IFF_LOOPBACK)) != IFF_UP) continue;
        NetworkInterface found{AddressOf(entry->ifa_addr)};
        if (entry->ifa_netmask) found.netmask = AddressOf(entry->ifa_netmask);
        // From the mask, as an interface may have been set up without a broadcast address.
        if (entry->ifa_flags & IFF_BROADCAST && entry->ifa_netmask) {
            found.broadcast = Ipv4{found.address.bits | ~found.netmask.bits};
        }
        // `running` counts the live ones at the front, so each group keeps the system's order:
        // live A, idle B, live C come out as A, C, B.
        interfaces.insert(entry->ifa_flags & IFF_RUNNING ? interfaces.begin() + running++ : interfaces.end(), found);
    }
    return interfaces;
}

std::optional<UdpSocket> UdpSocket::Open(int port, Ipv4 at) {
    // Owned from the start, so that a failure below closes the descriptor on return.
    UdpSocket opened(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const sockaddr_in address = SocketAddress(at, port);
    const int on = 1;
    // Without SO_BROADCAST the system refuses to send to a broadcast address.
    if (opened.descriptor_ < 0 || setsockopt(opened.descriptor_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0 ||
        bind(opened.descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return std::nullopt;
    }
    return opened;
}

UdpSocket::UdpSocket(UdpSocket&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

// The descriptor held until now passes to `other`, whose destructor closes it.
UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    return *this;
}

UdpSocket::~UdpSocket() {
    if (descriptor_ >= 0) close(descriptor_);
}

void UdpSocket::Send(Ipv4 address, int port, ByteSpan bytes) const {
    const sockaddr_in target = SocketAddress(address, port);
    sendto(descriptor_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
}

std::optional<UdpSocket::Datagram> UdpSocket::Receive() const {
    std::uint8_t buffer[kMaxDatagramBytes];
    sockaddr_in source{};
    socklen_t sourceSize = sizeof source;
    // MSG_TRUNC makes the result the datagram's real length, even past the buffer: one of 5000
    // bytes returns 5000, and so is known to be cut short.
    const ssize_t size =
        recvfrom(descriptor_, buffer, sizeof buffer, MSG_TRUNC, reinterpret_cast<sockaddr*>(&source), &sourceSize);
    // Nothing waiting and a failed read look the same here.
    if (size < 0) return std::nullopt;
    const bool isWhole = std::cmp_less_equal(size, sizeof buffer);
    return Datagram{
        {ntohl(source.sin_addr.s_addr)}, ntohs(source.sin_port), Bytes(buffer, buffer + (isWhole ? size : 0))};
}

int UdpSocket::Port() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (getsockname(descriptor_, reinterpret_cast<sockaddr*>(&address), &size) != 0) return 0;
    return ntohs(address.sin_port);
}

bool UdpSocket::Wait(std::chrono::milliseconds longest) const {
    pollfd waiting{.fd = descriptor_, .events = POLLIN};
    // Zero is a timeout and a negative result a failure, such as a signal's interruption; both
    // give false.
    return poll(&waiting, 1, static_cast<int>(longest.count())) > 0;
}

}  // namespace sb
