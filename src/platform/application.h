#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace sb {

class Engine;

// An option of the command line that takes no value.
struct Switch {
    std::string_view name;
    std::string_view help;
    // Set before `setUp` runs.
    bool* given;
};

// A whole run of a program in a real window: reads the command line, makes the devices and the engine, lets `setUp`
// register the content and ask for the first scene, and runs frames until the quit. Returns the exit status.
int RunApplication(int argc, char** argv, const std::function<void(Engine&)>& setUp, std::vector<Switch> switches = {});

}  // namespace sb
