#pragma once

namespace sb {

class Engine;

void RegisterMainMenu(Engine& engine);

}  // namespace sb
