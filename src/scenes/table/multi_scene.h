#pragma once

namespace sb {

class Engine;

// The scene "SeastormMulti" and its summary dialog.
void RegisterMultiScene(Engine& engine);

}  // namespace sb
