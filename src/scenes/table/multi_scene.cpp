/*
 * Builds a table shared by four seats, one on each edge of the screen, and the dialog that sums up
 * a player's takings. RegisterMultiScene hands the two builders to the engine, and BuildMultiScene
 * then lays the table, the managers and the seats. AddSharedSeat gives each seat its gun, console,
 * touch zone, circle menu and panel, in that order, because later steps read links that earlier
 * ones leave on the seat. A pack dragged from any seat's menu goes under one common root.
 */
#include "scenes/table/multi_scene.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "gameplay/table/circle_menu.h"
#include "gameplay/table/gold_packs.h"
#include "gameplay/table/main_controller.h"
#include "gameplay/table/multi_player_manager.h"
#include "gameplay/table/multi_summary.h"
#include "gameplay/table/player_multi_controller.h"
#include "gameplay/table/seat_panel.h"
#include "gameplay/table/touch_zone.h"
#include "scenes/common/game_menu.h"
#include "scenes/common/gui.h"
#include "scenes/common/stage.h"
#include "scenes/common/theme.h"
#include "scenes/store/store.h"
#include "scenes/table/hud.h"
#include "scenes/table/table.h"
#include "shell/scenes.h"
#include "ui/dialogs/focus_notify.h"

namespace sb {
namespace {

using Seat = KyPlayerMultiController;
using theme::Candy;
using theme::Tone;

constexpr int kOkText = 2001;
constexpr int kJoinText = 22001;
constexpr int kHoldText = 22002;
constexpr int kLeaveText = 22003;
constexpr int kSummaryTitle = 22004;
constexpr int kSummaryText = 22005;
constexpr int kDragHintText = 22006;

// As far as a zone can reach from the middle of its edge without meeting another.
constexpr float kZoneRadius = 356;
// A drop on any part of a seat, its buttons included, lands in its zone.
constexpr int kZoneDepth = 30;
// The gun stands off centre on the short edges, so that the whole console fits along them.
constexpr float kShortEdgeShift = 22;
// Clear of the top seat's console and the left seat's.
constexpr Vec2 kMenuPlace{-490, 320};
// Takes the notice of a big catch off the top seat's gun.
constexpr Vec2 kScoreShift{0, -90};

// A place on a circle menu, in degrees clockwise from straight ahead.
Vec2 OnRim(float degrees) {
    // The angle is negated because a positive turn about kForward runs counter-clockwise on the
    // screen. OnRim(0) is (0, 184), OnRim(38) is (113, 145) and OnRim(-38) is (-113, 145).
    constexpr float kRadius = 184;
    return glm::round(Vec2(AngleAxis(-degrees, kForward) * kUp) * kRadius);
}

// Under the guns, with the decks.
Sprite& AddFloorPicture(GameObject& parent, std::string name, std::string_view sprite, int depth) {
    // This layer is the one the deck camera in table.cpp draws, before the gun camera. The depth
    // passed in only orders the pictures within it: the zone at -2, the disc at -1.
    Sprite& picture = theme::Picture(parent, std::move(name), sprite);
    picture.Object().SetLayer(GlobalLayers::GunUIObjects);
    picture.depth = depth;
    return picture;
}

// Makes the seat's half disc on the table and links zone and seat both ways. The console may stand
// off centre, so the group is moved back by `along`: on a short edge a shift of 22 is undone by
// -22, and the zone sits on the middle of the edge.
void AddTouchZone(GameObject& console, Seat& seat, const SeatPlace& place) {
    GameObject& root = theme::Group(console, "TouchZone", {-place.along, 0});
    root.Add<Widget>().depth = kZoneDepth;
    root.Add<SphereCollider>(kZoneRadius);
    root.Add<UIGoldPackDropReceiver>();
    auto& zone = root.Add<UITouchZone>();
    zone.player = seat;
    zone.background = AddFloorPicture(root, "Background", "touch_zone", -2);
    // With its pivot at the bottom middle, the 712 by 356 picture rises from the screen's edge
    // into the table, covering the half of the circle that is in view.
    zone.background->pivot = {0.5f, 0};
    zone.background->size = {2 * kZoneRadius, kZoneRadius};
    seat.touchZone = zone;

    // The seat's own collider gets the same centre, in table units. Taking the shift and the gun's
    // inset, converted from pixels, off the turret's place leaves the middle of the edge. AddSeat
    // must have set gunAnchor, whose parent is the turret.
    const Vec3 turret = seat.gunAnchor->Parent()->LocalPosition();
    seat.Object().Add<SphereCollider>().center =
        turret - Vec3(place.along, 0, kGunInset) * (kTableSize / kScreenSize).x;
}

// Packs stand 32 degrees apart from -48, so the first three are at -48, -16 and 16. The buy button
// at 48 has the place a fourth would take; a page of more than three packs would put one on top of
// it.
GameObject& AddGoldPacks(GameObject& menu, GameObject& dragDropRoot) {
    GameObject& root = theme::Group(menu, "GoldPacks");
    root.Add<UIShareGoldPacksMenu>().btnBuyCoin =
        theme::RoundButton(root, "BuyCoin", "icon_plus", OnRim(48), Candy::Green);
    GameObject& hint = theme::Picture(root, "Hint", "plate_pill", {0, 272}, {310, 44}).Object();
    theme::Caption(hint, "Text", kDragHintText, {.at = {0, 1}, .box = {270, 34}, .size = 22});
    for (std::size_t i = 0; i < UIShareGoldPacksMenu::NUMBER_PACKS_PER_PAGE; ++i) {
        const auto step = static_cast<float>(i);
        Sprite& bag = theme::Picture(root, "Pack" + std::to_string(i), "multi_coinpack", OnRim(32 * step - 48));
        auto& pack = theme::MakeTouchable(bag).Add<UIGoldPackDragDropItem>();
        pack.sprite = bag;
        pack.coinLabel = theme::Caption(bag.Object(), "Amount", "", {.at = {0, -26}, .size = 24, .tone = Tone::Gold});
        // A second set of places, 38 degrees apart from -38. The first three match the skill
        // buttons' places in AddCircleMenu.
        pack.simpleModePos = {OnRim(38 * step - 38), 0};
        pack.dragDropRoot = dragDropRoot;
    }
    return root;
}

// Gold packs and skills lie on the same rim and overlap there. AddSkillPanel also links the panel
// to the seat, which AddSeatPanel relies on, so this has to run first.
void AddCircleMenu(GameObject& console, Seat& seat, GameObject& dragDropRoot) {
    GameObject& root = theme::Group(console, "CircleMenu");
    AddFloorPicture(root, "Disc", "circle_menu", -1);
    auto& menu = root.Add<KyCircleMenu>();
    menu.player = seat;
    menu.goldPacksMenu = AddGoldPacks(root, dragDropRoot);
    menu.skillsMenu =
        AddSkillPanel(root, seat, {.lightningAt = OnRim(0), .nukeAt = OnRim(38), .powerupAt = OnRim(-38)}).Object();
    seat.circleMenu = menu;
}

// The grey button and the red one share kLeavePlace, so one can stand in for the other without
// moving. Both carry a component that points back to this toggle; the toggle's own `container` is
// left for the caller to set.
UIMultiPlayerToggle& AddToggle(GameObject& console) {
    constexpr Vec2 kLeavePlace{300, 114};
    constexpr theme::TextStyle kCaption{.at = {0, 48}, .box = {68, 42}, .size = 16, .wraps = true};
    GameObject& root = theme::Group(console, "Toggle");
    auto& toggle = root.Add<UIMultiPlayerToggle>();
    toggle.toggleOn = theme::TextButton(root, "ToggleOn", kJoinText, {0, 42}, Candy::Green);

    Sprite& glow = theme::Picture(root, "Focus", "glow", kLeavePlace, Vec2(48));
    glow.color = Color::Hex(0xffd060);
    toggle.focusNotify = glow.Object().Add<KyFocusNotify>();

    toggle.enableToggleOff = theme::RoundButton(root, "EnableToggleOff", "icon_exit", kLeavePlace, Candy::Grey, 56);
    toggle.enableToggleOff->Add<UIMultiPlayerEnableToggleOff>().container = toggle;
    theme::Caption(*toggle.enableToggleOff, "Caption", kHoldText, kCaption);
    toggle.toggleOff = theme::RoundButton(root, "ToggleOff", "icon_exit", kLeavePlace, Candy::Red, 56);
    toggle.toggleOff->Add<UIMultiPlayerToggleOff>().container = toggle;
    theme::Caption(*toggle.toggleOff, "Caption", kLeaveText, kCaption);
    return toggle;
}

// Needs seat.skillPanel from AddCircleMenu, since the button that goes with it sits on the gun
// panel made here. The toggle is a sibling of Container, not its child, so hiding the container
// would not take the join button with it.
void AddSeatPanel(GameObject& console, Seat& seat, float goldWidth) {
    auto& panel = console.Add<KyMutliPlayerPanel>();
    panel.controller = seat;
    panel.container = theme::Group(console, "Container");
    panel.toggle = AddToggle(console);
    panel.toggle->container = panel;
    seat.playerPanel = panel;

    GameObject& gunPanel = AddGunPanel(*panel.container, seat, {.betAt = {208, 33}, .deckWidth = 340}).Object();
    seat.skillPanel->skillBtn = theme::PictureButton(gunPanel, "SkillBtn", "multi_showskill_btn", {300, 33});
    // Keeps the panel's right end at -152 whatever its width: 268 gives a middle of -286, and 226
    // gives -265.
    const float goldX = -152 - goldWidth / 2;
    AddGoldPanel(
        *panel.container, &seat,
        {.at = {goldX, 33}, .width = goldWidth, .action = GoldPanelStyle::Action::ShareCoin, .noticeAt = {0, 56}});
    seat.winningsAnchor = theme::Group(*panel.container, "WinningsAnchor", {goldX, 78});
}

// `along` is 22 on the left and right edges and 0 on the others. The suffixes keep the names of
// seats and consoles distinct, as AddSeat requires of seats.
Seat& AddSharedSeat(const Table& table, const std::string& name, Side side, GameObject& dragDropRoot) {
    const bool isOnShortEdge = side == Side::Left || side == Side::Right;
    const SeatPlace place{side, isOnShortEdge ? kShortEdgeShift : 0};
    Seat& seat = AddSeat<Seat>(table, name + "Player", place);
    GameObject& console = AddConsole(table.hud, name + "Console", place);
    AddTouchZone(console, seat, place);
    AddCircleMenu(console, seat, dragDropRoot);
    // At 226 wide the gold panel ends 378 pixels left of the console's origin, which the shift of
    // 22 brings to 356 from the middle of the edge, just the zone's radius. At 268 it would reach
    // 398.
    AddSeatPanel(console, seat, isOnShortEdge ? 226 : 268);
    return seat;
}

void BuildMultiScene() {
    const Table table = AddTable("sea_multi");
    // After the HUD, so that a dragged pack is drawn over every seat.
    GameObject& dragDropRoot = AddUiRoot("DragDropRoot");

    GameObject& managers = GameObject::Create("MultiPlayerManager");
    managers.Add<KyTouchZoneManager>();
    managers.Add<KyCircleMenuManager>();
    auto& manager = managers.Add<KyMultiPlayerManager>();
    manager.bottomPlayer = AddSharedSeat(table, "Bottom", Side::Bottom, dragDropRoot);
    manager.leftPlayer = AddSharedSeat(table, "Left", Side::Left, dragDropRoot);
    manager.topPlayer = AddSharedSeat(table, "Top", Side::Top, dragDropRoot);
    manager.rightPlayer = AddSharedSeat(table, "Right", Side::Right, dragDropRoot);
    // The bottom seat is both the host and the main controller's seat. Both lines read
    // manager.bottomPlayer, so they must follow its assignment.
    manager.bottomPlayer->isHostingPlayer = true;
    managers.Add<KyMainController>().mainController = manager.bottomPlayer;

    AddGameMenu(table.gui, kMenuPlace);
    table.gui.guiScore->Object().SetLocalPosition({kScoreShift, 0});
    AddShop(table.gui);
    // The same name ends the template path in RegisterMultiScene; change the two together.
    table.gui.guiMultiSummary = AddDialog(table.gui, "UIMultiSummary");
}

// Returns the label empty, for the summary to fill in. Its box leaves 14 pixels free on either
// side of the tile.
Label& AddTally(GameObject& content, const std::string& name, std::string_view icon, float x, float width) {
    GameObject& tile = theme::Picture(content, name, "card", {x, 0}, {width, 150}).Object();
    theme::Picture(tile, "Icon", icon, {0, 26});
    return theme::Caption(tile, "Amount", "",
                          {.at = {0, -36}, .box = {width - 28, 44}, .size = 32, .tone = Tone::Gold});
}

void BuildSummary(GameObject& root) {
    GameObject& content = theme::DialogFrame(root, {740, 420}, kSummaryTitle);
    theme::Caption(content, "Text", kSummaryText, {.at = {0, 116}, .box = {660, 40}, .size = 24});
    auto& summary = root.Add<UIMultiSummary>();
    // The tiles run from -330 to 330 with gaps of 12, as wide as the text above them. Widening one
    // means moving its neighbours: the first ends at -126 and the second starts at -114.
    summary.coin = AddTally(content, "Coin", "icon_coin", -228, 204);
    summary.lightning = AddTally(content, "LightningStock", "icon_lightning", -44, 140);
    summary.nuke = AddTally(content, "NukeStock", "icon_nuke", 108, 140);
    summary.powerup = AddTally(content, "PowerupStock", "icon_powerup", 260, 140);
    theme::TextButton(content, "BtnOK", kOkText, {0, -138}, Candy::Green);
}

}  // namespace

// Only passes the builders on; no object is made here.
void RegisterMultiScene(Engine& engine) {
    engine.world.RegisterScene(KyScenes::Multi, BuildMultiScene);
    engine.resources.RegisterTemplate("Prefabs/GUI/UIMultiSummary", BuildSummary);
}

}  // namespace sb
