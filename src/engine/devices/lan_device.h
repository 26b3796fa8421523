#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

enum class LanError {
    NoError,
    AlreadyConnected,
    BadAddress,
    CannotOpenPort,
    NoAnswer,
    InvalidPassword,
    RoomFull,
    // The other end speaks another protocol, or another version of this one.
    Incompatible,
    // This address has proved too many wrong passwords lately.
    TooManyAttempts,
};

// How this machine can be reached from outside its own network.
enum class Connectivity {
    Error = -2,
    Undetermined = -1,
    PrivateNoPunchThrough = 0,
    PrivateWithPunchThrough = 1,
    PublicConnectable = 2,
    PublicPortBlocked = 3,
    PublicNoServerStarted = 4,
};

// What a host tells those who look for a game.
struct HostRecord {
    std::string gameType;
    std::string gameName;
    std::string comment;
    // The address that the record came from: one, as no other may speak for it.
    std::vector<std::string> addresses;
    int port = 0;
    // Both count the host.
    int connectedPlayers = 0;
    int playerLimit = 0;
    bool passwordProtected = false;
    bool useNat = false;
};

// Private, reliable, ordered links between one server and its clients, and the means to find servers. A link is only
// reported once both ends have proved that they know the password. No call waits for the network.
class LanDevice {
public:
    // No number is given out twice, and none is 0.
    using Link = std::uint32_t;

    // A peer that has not been heard for this long is gone.
    static constexpr double kSilenceSeconds = 8;
    static constexpr std::size_t kMaxMessageBytes = 12 * 1024;
    static constexpr int kMaxLinks = 31;
    // A host holds back an address that has proved too many wrong passwords for no longer than this.
    static constexpr int kLongestHoldBackSeconds = 60;

    struct Event {
        enum class Kind { Opened, Message, Closed, ConnectFailed };

        Kind kind = Kind::Opened;
        Link link = 0;
        // Opened: the other end.
        std::string address;
        int port = 0;
        Bytes message;
        LanError error = LanError::NoError;
        // ConnectFailed with TooManyAttempts: how long until the host hears this address again.
        int retryAfterSeconds = 0;
    };

    virtual ~LanDevice() = default;

    // Either closes what was open first. An empty password is no password. Connect tries the addresses in turn, and
    // its outcome is an Opened or a ConnectFailed event.
    virtual LanError Listen(int port, int maxLinks, std::string_view password) = 0;
    virtual LanError Connect(std::span<const std::string> addresses, int port, std::string_view password) = 0;
    // Links that are already open stay so. On a server only seated links count.
    virtual void SetMaxLinks(int maxLinks) = 0;
    // A server's link takes a place once the session seats it, when the guest has greeted. A link left unseated for a
    // few seconds goes. False, and the link goes, when there is no place for it.
    virtual bool Seat(Link link) = 0;
    // Stops listening, and takes leave of each peer once that has what was sent to it. It causes no event here.
    virtual void Close() = 0;

    virtual void Send(Link link, ByteSpan message) = 0;
    // Appends what has happened since the last call.
    virtual void Poll(std::vector<Event>& events) = 0;

    // While it listens, the device answers searches for the record's game type with it.
    virtual void Advertise(std::optional<HostRecord> record) = 0;
    // Asks the network once. The answers come in with later polls.
    virtual void SearchHosts(std::string_view gameType) = 0;
    // Those that have answered lately, in the order they were first heard.
    virtual std::vector<HostRecord> Hosts() = 0;

    // The address by which others reach this machine; the loopback address when it has no other.
    virtual std::string LocalAddress() = 0;
    virtual bool HasPublicAddress() = 0;
    virtual Connectivity TestConnection() = 0;
    // The same, asking what punch-through could do for a blocked port.
    virtual Connectivity TestConnectionNat() = 0;
};

}  // namespace sb
