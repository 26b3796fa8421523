/*
 * Builds the table for a single player, with one seat on the bottom edge and its panels, and
 * registers it with the engine.
 */
#include "scenes/table/single_scene.h"

#include "engine/engine.h"
#include "gameplay/effects/collectibles.h"
#include "scenes/common/game_menu.h"
#include "scenes/rewards/rewards.h"
#include "scenes/store/store.h"
#include "scenes/table/hud.h"
#include "scenes/table/table.h"
#include "shell/scenes.h"

namespace sb {
namespace {

void BuildSingleScene() {
    const Table table = AddTable("sea_single");
    auto& seat = AddSeat<KyPlayerController>(table, "Player");
    // Covers the whole table with the seat's collider, since there is no other seat to share the
    // fingers with.
    LetSteerFromAnywhere(seat);

    // Hangs from the HUD's root, not the console, so its place counts from the middle of the
    // screen.
    table.collectibles.keepClearOf.emplace_back(AddLevelPanel(table.hud, seat, {-592, 316}).Object());
    GameObject& console = AddConsole(table.hud, "Console");
    AddGunPanel(console, seat);
    AddGoldPanel(console, &seat);
    AddGoldTimers(console, {-552, 96});
    AddQuests(table.gui, table.hud, seat);
    AddSkillPanel(console, seat);
    AddGameMenu(table.gui);
    AddShop(table.gui);
    AddSinglePlayAds(table.hud, {-572, -120});
}

}  // namespace

void RegisterSingleScene(Engine& engine) {
    engine.world.RegisterScene(KyScenes::Single, BuildSingleScene);
}

}  // namespace sb
