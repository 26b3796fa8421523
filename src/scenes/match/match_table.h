#pragma once

#include "net/match_controller.h"
#include "scenes/table/table.h"

namespace sb {

// All of a two-player match but its rules. This player sits at the bottom, the opponent at the top.
struct MatchTable {
    // The controller, wired to the rest. Add one, once.
    template <class Controller>
    Controller& AddController() const {
        auto& controller = controllerObject.Add<Controller>();
        Wire(controller);
        return controller;
    }

    Table table;
    KyPlayerOnline& mine;
    KyPlayerOnline& theirs;
    Label& clock;
    // Carries the panel that fades the overlay, which is its child.
    GameObject& controllerObject;
    // Covers the table until the match starts. Below y = -150 there is room for more lines; lift them with
    // theme::SetDepth(overlay, kOverlayDepth).
    GameObject& overlay;

    // In front of the HUD, behind the in-game menu.
    static constexpr int kOverlayDepth = 30;

private:
    void Wire(MatchController& controller) const;
};

// The opponent's portrait is a sprite's name.
MatchTable AddMatchTable(std::string_view opponentAvatar);

}  // namespace sb
