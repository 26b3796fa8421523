#pragma once

namespace sb {

class Engine;

// The guns and bullets under "Prefabs/Gun/", and their nets, blasts and bolts under "Prefabs/Effect/".
void RegisterGuns(Engine& engine);

}  // namespace sb
