#pragma once

#include <chrono>

#include "engine/devices/lan_device.h"

namespace sb {

// An IPv4 address, its first number in the highest byte.
struct Ipv4 {
    static std::optional<Ipv4> Parse(const std::string& text);
    std::string ToString() const;

    bool IsLoopback() const { return bits >> 24 == 127; }
    // Neither loopback nor from a range that is kept for private networks.
    bool IsPublic() const;

    bool operator==(const Ipv4&) const = default;

    std::uint32_t bits = 0;
};

inline constexpr Ipv4 kLoopback{0x7F000001};

struct NetworkInterface {
    // Whether the address is on this interface's network.
    bool Reaches(Ipv4 other) const { return ((address.bits ^ other.bits) & netmask.bits) == 0; }

    Ipv4 address;
    // All ones where none is known: the network is this address alone.
    Ipv4 netmask{0xFFFFFFFF};
    std::optional<Ipv4> broadcast;
};

// Those that are up, loopback aside. Ones with a live cable or radio come first.
std::vector<NetworkInterface> ListInterfaces();

// A UDP socket that never waits.
class UdpSocket {
public:
    struct Datagram {
        Ipv4 address;
        int port = 0;
        Bytes bytes;
    };

    // On every interface, or at the one address given; port 0 is any free one. Nothing when the port is taken.
    static std::optional<UdpSocket> Open(int port, Ipv4 at = {});

    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    ~UdpSocket();

    // What cannot be sent is lost, as any datagram may be.
    void Send(Ipv4 address, int port, ByteSpan bytes) const;
    // The next datagram waiting. One that is longer than any of ours comes back empty.
    std::optional<Datagram> Receive() const;
    // The one that it is bound to.
    int Port() const;
    // Until a datagram or an error is waiting, or that long at most. False when neither is.
    bool Wait(std::chrono::milliseconds longest) const;

private:
    explicit UdpSocket(int descriptor) : descriptor_(descriptor) {}

    int descriptor_;
};

}  // namespace sb
