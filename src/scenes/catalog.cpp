/*
 * Runs the registration function of each part of the game once, handing over the whole engine or
 * just its resources, whichever that part takes. It has to run before a scene or template
 * registered here is asked for by name.
 */
#include "scenes/catalog.h"

#include "engine/engine.h"
#include "scenes/common/gui.h"
#include "scenes/common/theme.h"
#include "scenes/dialogs/shell_dialogs.h"
#include "scenes/intro.h"
#include "scenes/lan/lan.h"
#include "scenes/match/match_scene.h"
#include "scenes/match/room_picker.h"
#include "scenes/menu/main_menu.h"
#include "scenes/rewards/rewards.h"
#include "scenes/store/store.h"
#include "scenes/table/effects.h"
#include "scenes/table/guns.h"
#include "scenes/table/multi_scene.h"
#include "scenes/table/sea.h"
#include "scenes/table/single_scene.h"

namespace sb {

void RegisterContent(Engine& engine) {
    theme::RegisterFonts(engine.resources);
    RegisterEffects(engine);
    RegisterGuns(engine);
    RegisterSingleScene(engine);
    RegisterMatchScene(engine);
    RegisterRoomPicker(engine.resources);
    RegisterMultiScene(engine);
    RegisterLanDialogs(engine.resources);
    RegisterFishTemplates(engine.resources);
    // Hands over a builder function under a template path; the box's frame, text and buttons are
    // made when that builder runs.
    RegisterMessageBox(engine.resources);
    RegisterStore(engine.resources);
    RegisterQuestDialog(engine.resources);
    RegisterGiftDialogs(engine.resources);
    RegisterIntro(engine);
    RegisterMainMenu(engine);
    RegisterShellDialogs(engine);
}

}  // namespace sb
