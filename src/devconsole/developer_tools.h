#pragma once

namespace sb {

class Engine;

// Gives the engine the developer GUI and the console, for all scenes to come. The grave key toggles the console; it
// watches the frame rate, and shows what the Logger and the engine's own log are told.
void AddDeveloperTools(Engine& engine);

}  // namespace sb
