/*
 * Registers the scene of two-player matches, which picks the LAN or the online builder when it is
 * built, not when registered.
 */
#include "scenes/match/match_scene.h"

#include "engine/engine.h"
#include "net/lan/lan_network.h"
#include "scenes/lan/lan.h"
#include "scenes/match/online_match.h"
#include "shell/scenes.h"

namespace sb {

void RegisterMatchScene(Engine& engine) {
    engine.world.RegisterScene(
        KyScenes::Online, [] { KyLanNetwork::Instance().IsMatchLaunched() ? BuildLanMatch() : BuildOnlineMatch(); });
}

}  // namespace sb
