#pragma once

#include "ui/dialogs/gui_manager.h"
#include "ui/menus/setting_panel.h"

namespace sb {

// The button of a menu that slides down: in the top right corner, unless a scene needs that for something else.
inline constexpr Vec2 kMenuButtonPlace{590, 314};

// What every scene after "Intro" has: the way to "Intro" when opened by itself, the back key, and the slots of the
// options and the help.
void AddShellBasics(GuiManager& gui);

// All of the above for a table, with the in-game menu and the slots of the level-up, score and achievement notices.
// The menu is 260 wide, and opens under its button towards the middle of the screen.
KySettingPanel& AddGameMenu(GuiManager& gui, Vec2 buttonAt = kMenuButtonPlace);

// Wires `menu`, whose object holds `button` at its origin, and returns the plate to lay its items out on. The plate is
// `size` large, and its middle comes to rest `offsetX` to the side of the button.
GameObject& AddSlidingPlate(SlideMenu& menu, GameObject& button, Vec2 size, float offsetX);

// In front of a HUD, behind the dialogs.
inline constexpr int kSlideMenuDepth = 40;

}  // namespace sb
