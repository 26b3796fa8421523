#pragma once

#include <string>

namespace sb {

// One peer of a LAN session.
struct NetworkPlayer {
    bool operator==(const NetworkPlayer&) const = default;

    std::string ipAddress;
    int port = 0;
};

// A peer as the lobby lists it.
struct LanPlayerInfo {
    std::string username;
    NetworkPlayer player;
};

}  // namespace sb
