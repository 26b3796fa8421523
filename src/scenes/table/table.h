#pragma once

#include <string>
#include <string_view>

#include "gameplay/seat/player_controller.h"

// What single play, the shared table and the matches are all built from:
//
//     const Table table = AddTable("sea_single");
//     auto& seat = AddSeat<KyPlayerController>(table, "Player");
//     LetSteerFromAnywhere(seat);
//     GameObject& console = AddConsole(table.hud, "Console");
//     AddGunPanel(console, seat);
//     AddGoldPanel(console, &seat, {...});
namespace sb {

class Camera;
class GuiManager;
class KyGuiCollectibleManager;

struct Table {
    Camera& mainCamera;
    // Draws the guns over their decks and holds them still in a shake. Whatever turns the main camera turns this too.
    Camera& gunCamera;
    GuiManager& gui;
    // The root of the HUD, in pixels from the middle of the screen.
    GameObject& hud;
    GameObject& sea;
    KyGuiCollectibleManager& collectibles;
};

// Cameras, sea, fish, pools, managers and touch input: all but the seats and the dialogs.
Table AddTable(std::string_view sea);

enum class Side { Bottom, Left, Top, Right };

struct SeatPlace {
    Side side = Side::Bottom;
    // Pixels to that player's right of the middle of the edge.
    float along = 0;
};

// The gun's pivot lies this many pixels in from the edge.
inline constexpr float kGunInset = 38;

// A seat's object stands in the middle of the table facing away from its edge, so half a turn about Y takes it across.
// Its turret keeps to its place on the screen. It has no collider yet, and so takes no fingers.
GameObject& AddSeatObject(const Table& table, std::string name, const SeatPlace& place);

// The names of a scene's seats must differ, and not end in a digit.
template <class Seat>
Seat& AddSeat(const Table& table, std::string name, const SeatPlace& place = {}) {
    GameObject& object = AddSeatObject(table, std::move(name), place);
    auto& seat = object.Add<Seat>();
    seat.gunAnchor = object.FindDescendant("GunAnchor");
    return seat;
}

// Gives the seat every finger that goes down on the table.
void LetSteerFromAnywhere(KyPlayerController& seat);

// A group for one seat's panels, as that player sees them: its origin is on the screen's edge below the gun, and y runs
// into the table.
GameObject& AddConsole(GameObject& hud, std::string name, const SeatPlace& place = {});

}  // namespace sb
