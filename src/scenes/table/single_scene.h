#pragma once

namespace sb {

class Engine;

// The scene "SeastormSingle".
void RegisterSingleScene(Engine& engine);

}  // namespace sb
