#pragma once

#include <map>
#include <vector>

#include "platform/lan/handshake.h"
#include "platform/lan/udp.h"

struct _ENetEvent;
struct _ENetHost;
struct _ENetPeer;

namespace sb::test {

// A hostile peer at an address of its own on loopback. It speaks ENet and the game's handshake, but knows no password:
// it guesses, or holds connections open without a word.
class Intruder {
public:
    static constexpr Ipv4 kAddress{0x7F000042};

    explicit Intruder(int serverPort, Ipv4 address = kAddress);
    ~Intruder();
    Intruder(const Intruder&) = delete;
    Intruder& operator=(const Intruder&) = delete;

    // On a connection of its own. It may claim, as it calls, to bring no password.
    void Guess(std::string password, bool claimsNone = false);
    // Connections that never greet, each opened again when the server lets it go, this many times at most.
    void Squat(int connections, int renewals);
    // Connections, one after another, that each greet with nonsense and then never hear the server again, so that its
    // refusal goes unacknowledged.
    void Mumble(int connections);
    bool IsMumbling() const { return mumblesLeft_ > 0 || mumbling_; }
    void Poll();

    int GuessesUnderWay() const;

    // Each guess, with the server's answer to it: NoError for one that got in.
    std::vector<std::pair<std::string, LanError>> verdicts;
    // The seconds that the server last said it would hold this address back.
    int heldBackFor = 0;

private:
    struct Attempt {
        // Empty for a squatter.
        std::optional<Handshake> handshake;
        std::string password;
        bool mumbles = false;
    };

    void Open(Attempt attempt, std::uint32_t said = 0);
    void MumbleNext();
    static int Deafen(_ENetHost* host, _ENetEvent* event);
    void Close(_ENetPeer* peer, LanError verdict);

    int serverPort_;
    _ENetHost* host_;
    std::map<_ENetPeer*, Attempt> attempts_;
    int renewals_ = 0;
    int mumblesLeft_ = 0;
    bool mumbling_ = false;
};

}  // namespace sb::test
