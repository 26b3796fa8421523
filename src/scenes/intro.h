#pragma once

namespace sb {

class Engine;

// The first scene, whose managers, fade and loading screen last for the whole run; and the audio templates.
void RegisterIntro(Engine& engine);

}  // namespace sb
