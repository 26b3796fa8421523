#pragma once

#include <functional>

namespace sb {

class Engine;

// A whole run of a program in a real window: reads the command line, makes the devices and the engine, lets `setUp`
// register the content and ask for the first scene, and runs frames until the quit. Returns the exit status.
int RunApplication(int argc, char** argv, const std::function<void(Engine&)>& setUp);

}  // namespace sb
