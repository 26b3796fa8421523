#pragma once

#include <string>

#include "engine/math/math.h"

// The set-up of the store and the ads.
namespace sb {

class GameObject;
class GuiManager;
class Resources;

// The store dialog, and the views of the stand-ins for the purchase and ads services.
void RegisterStore(Resources& resources);
void RegisterShopDialog(Resources& resources);
void RegisterServiceViews(Resources& resources);

// For "Intro": the purchase listener and the ad services, kept for the whole run.
void AddStoreServices();
// For every scene with a gold panel.
void AddShop(GuiManager& gui);
// For single play: the banner, and the gift box at that place of the HUD.
void AddSinglePlayAds(GameObject& hud, Vec2 giftboxAt);

// The heap of gold that stands for a pack, from 0 for the smallest.
std::string PackSprite(std::size_t index);

}  // namespace sb
