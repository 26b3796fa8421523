#include "scenes/match/match_scene.h"

#include "engine/engine.h"
#include "scenes/match/online_match.h"
#include "shell/scenes.h"

namespace sb {

void RegisterMatchScene(Engine& engine) {
    engine.world.RegisterScene(KyScenes::Online, [] { BuildOnlineMatch(); });
}

}  // namespace sb
