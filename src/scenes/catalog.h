#pragma once

namespace sb {

class Engine;

// Registers every font, template and scene of the game. Loading "Intro" then starts it.
void RegisterContent(Engine& engine);

}  // namespace sb
