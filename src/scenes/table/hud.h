#pragma once

#include "ui/hud/gold_hud_panel.h"
#include "ui/hud/gun_hud_panel.h"
#include "ui/hud/gun_price_tag.h"
#include "ui/hud/player_hud_panel.h"
#include "ui/hud/skill_panel.h"

// The panels of a seat's HUD. Each builder wires its panel and the seat to each other. Places are pixels from the
// parent's origin; the defaults are those of single play, under a console (see table.h).
namespace sb {

struct GoldPanelStyle {
    // The button at the counter's right end.
    enum class Action { AddGold, ShareCoin, None };

    // The middle of the panel.
    Vec2 at{-488, 40};
    float width = 268;
    Action action = Action::AddGold;
    // The player's name goes over the counter.
    bool showsName = false;
    // The middle of the out-of-coin notice, from the middle of the panel.
    Vec2 noticeAt{488, 150};
};
// Without a seat it shows the profile's gold. Its currency sprites are the children "Coin" and "CoinOver".
KyGoldHudPanel& AddGoldPanel(GameObject& parent, KyPlayerController* seat, const GoldPanelStyle& style = {});

// Hidden until it is shown a gun.
GunPriceTag& AddGunPriceTag(GameObject& parent, Vec2 at);

struct GunPanelStyle {
    // Without them there is only the deck: for a seat that nobody at this device plays.
    bool hasButtons = true;
    bool hasPowerMeter = true;
    Vec2 betAt{276, 36};
    float deckWidth = 440;
};
// At the origin of a console.
KyGunHudPanel& AddGunPanel(GameObject& console, KyPlayerController& seat, const GunPanelStyle& style = {});

struct SkillPanelStyle {
    Vec2 lightningAt{490, 52};
    Vec2 nukeAt{580, 52};
    Vec2 powerupAt{-262, 44};
    float buttonSize = 80;
};
// An empty socket shows where a weapon is not to be had.
KySkillPanel& AddSkillPanel(GameObject& parent, KyPlayerController& seat, const SkillPanelStyle& style = {});

// `at` is the middle of the level badge; the experience bar runs to its right.
KyPlayerHudPanel& AddLevelPanel(GameObject& parent, KyPlayerController& seat, Vec2 at);

}  // namespace sb
