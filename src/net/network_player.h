#pragma once

#include "engine/net/peers.h"

namespace sb {

// A peer as the lobby lists it.
struct LanPlayerInfo {
    std::string username;
    NetworkPlayer player;
};

}  // namespace sb
