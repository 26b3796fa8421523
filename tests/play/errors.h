#pragma once

#include <stdexcept>

namespace sb::play {

// The game did not do what was asked of it. The text says what was seen.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The command line or the script makes no sense.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace sb::play
