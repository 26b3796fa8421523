#pragma once

#include "engine/math/math.h"

// Where quests and free gold appear: their HUD pieces, dialog slots and dialog templates.
namespace sb {

class GameObject;
class GuiManager;
class KyPlayerController;
class Resources;

// The quest system, its panel beside the menu button, and the slot of its dialog. The seat is paid the awards.
void AddQuests(GuiManager& gui, GameObject& hud, KyPlayerController& seat);

// The hourly timer at this place, and the per-minute one to its right.
void AddGoldTimers(GameObject& parent, Vec2 at);

// The slots of the daily gift, the lucky gold and the rating.
void AddGiftDialogs(GuiManager& gui);

void RegisterQuestDialog(Resources& resources);
void RegisterGiftDialogs(Resources& resources);

}  // namespace sb
