#pragma once

#include <stdexcept>

namespace sb {

// The game cannot run here. The text is for the player: what is wrong, and with which file.
struct StartupError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace sb
