#pragma once

namespace sb {

class Engine;

// "SeastormOnline", the scene of two-player matches.
void RegisterMatchScene(Engine& engine);

}  // namespace sb
