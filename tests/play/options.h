#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/devices/clock_device.h"
#include "platform/gl/letterbox.h"

namespace sb::play {

// The machine that the game is to find itself on.
struct Options {
    // Stands for XDG_DATA_HOME. Empty is a temporary folder.
    std::string dataHome;
    // Written as settings.json beside the saved game, unless empty.
    std::string settings;
    std::uint64_t seed = 1;
    DateTime clock = SimulatedClock().start;
    std::string language = "en";
    bool offline = false;
    int fps = 60;
    bool realtime = false;
    // Of the window that screenshots show.
    PixelSize size{kScreenSize};
};

// Applies the options among the arguments, and returns the arguments that are not options. Throws UsageError.
std::vector<std::string> ApplyArguments(std::span<const std::string> arguments, Options& options);

}  // namespace sb::play
