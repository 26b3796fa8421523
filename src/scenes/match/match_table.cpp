/*
 * Builds what LAN and online matches have in common: the table, two seats with their consoles and
 * scores, the clock and the overlay shown while waiting. AddMatchTable creates the objects and
 * returns them as a MatchTable. The caller then adds its own controller through that, and Wire
 * fills the fields that both kinds of controller share. The opponent's portrait is the one thing
 * that varies here.
 */
#include "scenes/match/match_table.h"

#include "engine/ui/spin.h"
#include "net/player_online.h"
#include "scenes/common/game_menu.h"
#include "scenes/common/theme.h"
#include "scenes/table/hud.h"

namespace sb {
namespace {

constexpr int kWaitingText = 24003;

constexpr std::string_view kOwnAvatar = "avatar_player";
// Given for the opponent's corner at the top; AddScore flips the y for this player's.
constexpr Vec2 kScorePlace{-488, 320};
constexpr float kScoreWidth = 268;

// The seat's score in a left corner of the screen, with its player's portrait and name on the side of the table.
void AddScore(const Table& table, KyPlayerOnline& seat, std::string_view avatar) {
    // Down for this player, up for the opponent. It mirrors the corner (y = -320 or 320) and, with
    // the opposite sign, the name tag, which lies 58 above the lower panel but 58 below the upper
    // one, towards the table in both cases.
    const float edge = seat.isMainPlayer ? -1 : 1;
    GameObject& corner = theme::Group(table.hud, seat.Name() + "Score");
    KyGoldHudPanel& panel =
        AddGoldPanel(corner, &seat,
                     {.at = kScorePlace * Vec2(1, edge), .width = kScoreWidth, .action = GoldPanelStyle::Action::None});

    GameObject& tag = theme::Group(panel.Object(), "NameTag", {32 - kScoreWidth / 2, -58 * edge});
    theme::Picture(tag, "Plate", "plate_pill", {112, 0}, {236, 40});
    theme::Icon(tag, "Avatar", avatar, Vec2(0), Vec2(50));
    panel.playerName = theme::Caption(tag, "PlayerName", "",
                                      {.at = {34, 0}, .box = {180, 32}, .size = 22, .align = Label::Align::Left});
}

KyPlayerOnline& AddOwnSeat(const Table& table) {
    auto& seat = AddSeat<KyPlayerOnline>(table, "Player");
    // Has to come before AddScore, which reads the flag to choose the corner.
    seat.isMainPlayer = true;
    LetSteerFromAnywhere(seat);
    AddGunPanel(AddConsole(table.hud, "Console"), seat, {.hasPowerMeter = false});
    AddScore(table, seat, kOwnAvatar);
    return seat;
}

KyPlayerOnline& AddOpponentSeat(const Table& table, std::string_view avatar) {
    // Shared by the seat and its console, so that both end up on the same side.
    constexpr SeatPlace kPlace{Side::Top};
    auto& seat = AddSeat<KyPlayerOnline>(table, "Opponent", kPlace);
    // The opponent's gun is not worked from this screen, so its panel goes without buttons.
    AddGunPanel(AddConsole(table.hud, "OpponentConsole", kPlace), seat,
                {.hasButtons = false, .hasPowerMeter = false, .deckWidth = 300});
    AddScore(table, seat, avatar);
    return seat;
}

Label& AddClock(GameObject& hud) {
    GameObject& plate = theme::Picture(hud, "Clock", "plate_pill", {452, kMenuButtonPlace.y}, {184, 56}).Object();
    theme::Icon(plate, "Icon", "icon_clock", {-58, 0}, Vec2(32));
    // Left-aligned, so the digits start at a fixed distance from the icon however wide the time
    // is.
    return theme::Caption(plate, "TimeLabel", "",
                          {.at = {-32, 1}, .size = 34, .tone = theme::Tone::Gold, .align = Label::Align::Left});
}

GameObject& AddOverlay(GameObject& parent, std::string_view opponentAvatar) {
    GameObject& overlay = theme::Group(parent, "WaitMenu");
    // Reaches 8 past each edge of the screen. Being touchable, it keeps presses from the table
    // underneath.
    Sprite& shade = theme::Picture(overlay, "Shade", "white", Vec2(0), kScreenSize + 16.0f);
    shade.color = Color::Hex(0x041a36, 0.86f);
    theme::MakeTouchable(shade);

    Sprite& rays = theme::Picture(overlay, "Rays", "rays", {0, 70}, Vec2(460));
    rays.color = Color::Hex(0x7fd0ff, 0.35f);
    rays.Object().Add<Spin>(20);
    theme::Picture(overlay, "Me", kOwnAvatar, {-190, 70});
    theme::Picture(overlay, "Versus", "versus", {0, 70});
    theme::Picture(overlay, "Rival", opponentAvatar, {190, 70});
    theme::Caption(overlay, "Status", kWaitingText, {.at = {0, -90}, .box = {800, 50}, .size = 32});
    // Comes last so that it covers the children made above. Whoever adds more to the overlay has
    // to call it again.
    theme::SetDepth(overlay, MatchTable::kOverlayDepth);
    return overlay;
}

}  // namespace

MatchTable AddMatchTable(std::string_view opponentAvatar) {
    const Table table = AddTable("sea_match");
    AddGameMenu(table.gui);
    KyPlayerOnline& mine = AddOwnSeat(table);
    KyPlayerOnline& theirs = AddOpponentSeat(table, opponentAvatar);
    Label& clock = AddClock(table.hud);
    // The controller, the panel and the overlay hang on this one branch, so the panel acts on the
    // overlay alone and leaves the rest of the HUD as it is.
    GameObject& controllerObject = theme::Group(table.hud, "Match");
    controllerObject.Add<Panel>();
    return {table, mine, theirs, clock, controllerObject, AddOverlay(controllerObject, opponentAvatar)};
}

// Runs inside AddController, before the caller gets the controller back, so fields special to one
// kind of match are set after these. Player 01 is the one at this screen.
void MatchTable::Wire(MatchController& controller) const {
    controller.kyPlayer01 = mine;
    controller.kyPlayer02 = theirs;
    controller.WaitMenu = overlay;
    controller.lblTimePlay = clock;
    controller.mainCamera = table.mainCamera;
    controller.backdrop = table.sea;
}

}  // namespace sb
