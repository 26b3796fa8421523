/*
 * Builds the help dialog: a frame, a clipped pager holding five drawn pages, a row of dots and the
 * arrows that turn the pages. BuildHelp creates the navigator and its containers first, then
 * AddPages fills them by calling one Draw function per page. The pages are composed from the
 * game's own sprites and from texts found by page and line number. The price page gets its cards
 * from the fish configuration, and its scrolling rows are made known to both the navigator and the
 * handler.
 */
#include "scenes/dialogs/help.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/config_manager.h"
#include "scenes/common/theme.h"
#include "scenes/table/hud.h"
#include "ui/menus/help_dialog.h"

namespace sb {
namespace {

using theme::Tone;

// The values do more than name the pages: they index the table of Draw functions in AddPages, pick
// the block of text ids and number the page objects. Keep the order the same in all of these.
enum Page { kAiming, kPrices, kWeapons, kSharedTable, kMatches };

constexpr int kHelpText = 20021;
// Each page's texts have consecutive ids, the heading first.
constexpr int kFirstPageText = 20100;
constexpr int kTextsPerPage = 10;

constexpr Vec2 kFrameSize{1040, 640};
constexpr Vec2 kPageSize{UIHelpNavigator::PAGE_WIDTH, 510};
constexpr Vec2 kExampleSize{400, 420};
constexpr Vec2 kExamplePlace{-250, -30};

int TextOf(Page page, int line) {
    return kFirstPageText + page * kTextsPerPage + line;
}

// A framed piece of sea on the left of the page, to draw an example on.
GameObject& AddExample(GameObject& page, std::string_view sea) {
    GameObject& frame = theme::Picture(page, "Example", "plate", kExamplePlace, kExampleSize).Object();
    GameObject& view = theme::Group(frame, "View");
    // The view is 372 x 392, leaving 14 pixels of frame on each side. The sea is larger than that,
    // so the clip is what keeps it, and anything else near the rim, inside the frame.
    view.Add<Panel>().clip = Rect::Around(Vec2(0), kExampleSize - 28.0f);
    theme::Picture(view, "Sea", sea, Vec2(0), {768, 432});
    return view;
}

// At `scale` times its own size, about its own pivot, turned clockwise. A negative scale mirrors it.
Sprite& AddProp(GameObject& parent, std::string_view sprite, Vec2 at, float scale = 1, float degrees = 0) {
    Sprite& prop = theme::Picture(parent, std::string(sprite), sprite, at);
    // Taking the absolute value for y makes a negative scale flip left and right without turning
    // the sprite upside down: -0.9 gives (-0.9, 0.9). The angle is negated because positive angles
    // about z run counterclockwise.
    prop.Object().SetLocalScale({scale, std::abs(scale), 1}).SetLocalEulerAngles({0, 0, -degrees});
    return prop;
}

void AddCreature(GameObject& parent, std::string_view sprite, Vec2 at, float scale = 1) {
    AddProp(parent, sprite, at, scale).Play("swim");
}

// The base stays upright and is added first, so the gun turns in front of it.
void AddGun(GameObject& parent, std::string_view sprite, Vec2 at, float scale, float degrees) {
    AddProp(parent, "gun_base", at, scale);
    AddProp(parent, sprite, at, scale, degrees);
}

// Four lines down the right of the page, each behind its icon.
void AddPoints(GameObject& page, Page number, const std::array<const char*, 4>& icons) {
    constexpr float kPitch = 107;
    int line = 0;
    for (const char* icon : icons) {
        // The four rows are spread evenly about the middle of the example: y is 130.5, 23.5, -83.5
        // and -190.5.
        const Vec2 at{206, kExamplePlace.y + kPitch * (1.5f - static_cast<float>(line))};
        GameObject& row = theme::Picture(page, "Point", "panel_inset", at, {488, 99}).Object();
        theme::Icon(row, "Icon", icon, {-198, 0}, Vec2(72));
        theme::Caption(row, "Text", TextOf(number, ++line),
                       {.at = {-152, 0}, .box = {382, 86}, .size = 21, .align = Label::Align::Left, .wraps = true});
    }
}

void DrawAiming(GameObject& page) {
    constexpr Vec2 kGun{0, -160};
    constexpr Vec2 kTarget{70, 80};
    // Matches the line from gun to target: 70 across and 240 up is about 16 degrees from straight
    // up. Move either point and this angle has to follow, or the barrel and the bullet will no
    // longer point at the fish.
    constexpr float kAim = 16;
    GameObject& view = AddExample(page, "sea_single");
    AddCreature(view, "fish_tang", {-120, 130}, -0.9f);
    AddCreature(view, "fish_clown", {-115, 10}, -0.9f);
    AddCreature(view, "fish_angel", kTarget);
    AddProp(view, "net_03", kTarget, 1.2f).color.a = 0.7f;
    // A little over halfway along the line of fire, at about (41, -21).
    AddProp(view, "bullet_03", glm::mix(kGun, kTarget, 0.58f), 1, kAim);
    AddProp(view, "gun_deck", kGun + Vec2(0, -14), 0.85f);
    AddGun(view, "gun_03", kGun, 0.85f, kAim);
    // Without a gun configuration the page is still drawn, just with no price tag.
    if (const auto& guns = ConfigManager::configGun) {
        AddGunPriceTag(view, kGun + Vec2(0, -18)).Show(guns->GetGunByName("gun_03"));
    }
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& key = AddProp(view, "round_blue", kGun + Vec2(side * 84, -8), 0.62f).Object();
        // The sign is a child of the key, so it shrinks with it and needs no scale of its own.
        AddProp(key, side < 0 ? "icon_minus" : "icon_plus", {0, 1});
    }
    AddProp(view, "hand", kTarget + Vec2(36, -26));
    AddProp(view, "icon_coin", {-10, 156}, 0.55f);
    theme::Caption(view, "Win", "+8", {.at = {36, 158}, .size = 34, .tone = Tone::Gold});
    AddPoints(page, kAiming, {"hand", "net_05", "multiplier_5", "icon_star"});
}

// A card for each kind of fish, cheapest first, four rows of them at a time. More rows scroll, beside a column with
// their arrows.
void DrawPrices(GameObject& page) {
    constexpr int kColumns = 4;
    constexpr int kShownRows = 4;
    constexpr float kRowPitch = 98;
    constexpr float kColumnPitch = 226;
    constexpr float kNarrowColumnPitch = 214;
    constexpr float kFirstRowY = 134;
    constexpr float kGridLeft = -449;
    constexpr float kArrowsX = 432;
    theme::Caption(page, "Note", TextOf(kPrices, 1),
                   {.at = {0, -230}, .box = {880, 32}, .size = 21, .tone = Tone::Soft});

    // A copy, so that sorting by price leaves the configuration's own order alone. With no
    // configuration the list stays empty, and the page shows its note and no cards.
    std::vector<ConfigFishRecord> fishes;
    if (ConfigManager::configFish) {
        const auto& records = ConfigManager::configFish->Records();
        fishes.assign(records.begin(), records.end());
    }
    // Stable, so fish of equal price keep the order they have in the configuration.
    std::ranges::stable_sort(fishes, {}, &ConfigFishRecord::price);
    // Rounds up, so a last row that is only partly filled still counts: 16 fish make 4 rows, 17
    // make 5 and start the scrolling.
    const int rowCount = (static_cast<int>(fishes.size()) + kColumns - 1) / kColumns;
    const bool scrolls = rowCount > kShownRows;
    // Room is made for the arrows only when they are needed.
    const Vec2 pitch{scrolls ? kNarrowColumnPitch : kColumnPitch, kRowPitch};
    // The great beasts stay on the narrower cards.
    const float creatureX = -40 + (kColumnPitch - pitch.x) / 2;

    const Vec2 shown{920, kRowPitch * kShownRows};
    // Places the area so that the middle of the first row falls on kFirstRowY: 134 + 49 - 196 =
    // -13.
    const float middleY = kFirstRowY + kRowPitch / 2 - shown.y / 2;
    GameObject& area = theme::TouchArea(page, "Prices", {0, middleY}, shown);
    area.Add<Panel>().clip = Rect::Around(Vec2(0), shown);
    auto& rows = area.Add<UIHelpRows>();
    rows.content = theme::Group(area, "Rows");
    rows.rows = rowCount;
    rows.shownRows = kShownRows;
    rows.rowHeight = kRowPitch;

    int place = 0;
    for (const ConfigFishRecord& fish : fishes) {
        // Places are relative to the area's middle, hence the subtraction of middleY. Cards fill a
        // row from the left before going down: with narrow columns, place 5 is column 1 of row 1,
        // at (-131, 49).
        const Vec2 at = Vec2(kGridLeft + pitch.x / 2 - 3, kFirstRowY - middleY) +
                        Vec2(place % kColumns, -(place / kColumns)) * pitch;
        GameObject& cell = theme::Picture(*rows.content, fish.name, "card", at, pitch - 6.0f).Object();
        // The small fry stay smaller than the great beasts.
        const float size = std::min(0.62f + 0.04f * static_cast<float>(place++), 1.0f);
        theme::Icon(cell, "Creature", fish.name, {creatureX, 0}, Vec2(132, 92) * size).Play("swim");
        theme::Icon(cell, "CoinIcon", "icon_coin", {66, 20}, Vec2(30));
        theme::Caption(cell, "Price", std::to_string(fish.price),
                       {.at = {66, -15}, .box = {72, 40}, .size = 30, .tone = Tone::Gold});
    }
    // The arrows in `rows` stay unset when all the cards fit.
    if (!scrolls) return;

    constexpr float kArrowSize = 48;
    // Keeps the arrows 4 pixels inside the top and bottom of the shown rows: 196 - 24 - 4 = 168
    // from the middle.
    const float reach = shown.y / 2 - kArrowSize / 2 - 4;
    rows.arrowUp =
        theme::RoundButton(page, "ArrowUp", "icon_down", {kArrowsX, middleY + reach}, theme::Candy::Blue, kArrowSize);
    // The same picture serves both arrows. Turning the icon rather than the button leaves the
    // button's face and collider as they are.
    rows.arrowUp->FindDescendant("Icon")->SetLocalEulerAngles({0, 0, 180});
    rows.arrowDown =
        theme::RoundButton(page, "ArrowDown", "icon_down", {kArrowsX, middleY - reach}, theme::Candy::Blue, kArrowSize);
    // The lambdas hold a reference to the component itself, not to this function's local name for
    // it. It sits on the same page as the arrows, so the two belong to one tree.
    theme::OnClick(*rows.arrowUp, [&rows] { rows.ScrollRows(-1); });
    theme::OnClick(*rows.arrowDown, [&rows] { rows.ScrollRows(1); });
}

void DrawWeapons(GameObject& page) {
    struct Weapon {
        const char* gun;
        const char* icon;
        Color light;
    };
    constexpr std::array<Weapon, 3> kAll{{
        {"gun_lightning", "icon_lightning", Color::Hex(0x58d8ff, 0.8f)},
        {"gun_nuke", "icon_nuke", Color::Hex(0xff8a3c, 0.8f)},
        {"gun_powerup", "icon_powerup", Color::Hex(0xc878ff, 0.8f)},
    }};
    int line = 0;
    // The cards stand at -304, 0 and 304; at 292 wide they leave gaps of 12.
    float x = -304;
    for (const Weapon& weapon : kAll) {
        GameObject& card = theme::Picture(page, weapon.gun, "panel_inset", {x, kExamplePlace.y}, {292, 420}).Object();
        theme::Picture(card, "Rays", "rays", {0, 100}, Vec2(210)).color = weapon.light;
        AddGun(card, weapon.gun, {-8, 76}, 1, 20);
        theme::Icon(card, "Icon", weapon.icon, {-102, 166}, Vec2(60));
        theme::Caption(card, "Name", TextOf(kWeapons, ++line),
                       {.at = {0, -16}, .box = {260, 40}, .size = 28, .tone = Tone::Gold});
        Label& text = theme::Caption(card, "Text", TextOf(kWeapons, ++line),
                                     {.at = {0, -120}, .box = {256, 156}, .size = 21, .wraps = true});
        // Keeps the three descriptions starting level, however many lines each one wraps to.
        text.verticalAlign = Label::VerticalAlign::Top;
        x += 304;
    }
}

void DrawSharedTable(GameObject& page) {
    GameObject& view = AddExample(page, "sea_multi");
    AddCreature(view, "fish_turtle", {0, 10}, 0.8f);
    AddCreature(view, "fish_clown", {-104, 116}, -0.7f);
    // Stands on the right rim of the view, at 200 - 14 = 186. The quarter turn makes its 260 run
    // along the rim and its 130 reach inward, and the pivot in the middle of an edge keeps that
    // edge on the rim.
    Sprite& zone = AddProp(view, "touch_zone", {kExampleSize.x / 2 - 14, 0}, 1, 270);
    zone.pivot = {0.5f, 0};
    zone.size = {260, 130};
    zone.color = Color::Hex(0xffe27a);
    // One gun on each side of the table. Angles run clockwise from straight up, so the left gun at
    // 80 points almost straight right and the top one at 175 almost straight down.
    AddGun(view, "gun_02", {0, -168}, 0.66f, 0);
    AddGun(view, "gun_04", {-158, 0}, 0.66f, 80);
    AddGun(view, "gun_06", {0, 168}, 0.66f, 175);
    AddGun(view, "gun_08", {158, 0}, 0.66f, 285);
    for (const Vec2 at : {Vec2(52, -160), Vec2(76, -146), Vec2(96, -127)})
        AddProp(view, "multi_tutorial_map_on", at, 0.6f);
    AddProp(view, "multi_coinpack", {122, -86}, 0.9f);
    AddProp(view, "hand", {130, -100}, 0.85f);
    AddPoints(page, kSharedTable, {"mode_multi", "multi_coinpack", "multi_showskill_btn", "gold_pack_4"});
}

void DrawMatches(GameObject& page) {
    GameObject& view = AddExample(page, "sea_match");
    theme::Picture(view, "Rays", "rays", {0, 90}, Vec2(260)).color = Color::Hex(0xffdc6a, 0.7f);
    AddProp(view, "result_win", {0, 96});
    // The scores are fixed strings rather than ids, as figures need no translation.
    const auto addPlayer = [&view](std::string_view avatar, float x, const char* score, Tone tone) {
        AddProp(view, avatar, {x, -56}, 0.78f);
        GameObject& plate = theme::Picture(view, "Plate", "plate_pill", {x, -140}, {128, 56}).Object();
        theme::Caption(plate, "Score", score, {.size = 28, .tone = tone});
    };
    addPlayer("avatar_player", -112, "1240", Tone::Gold);
    addPlayer("avatar_computer", 112, "980", Tone::White);
    AddProp(view, "versus", {0, -62}, 0.67f);
    AddPoints(page, kMatches, {"versus", "mode_online", "mode_diamond", "mode_lan"});
}

void AddPages(UIHelpHandler& handler, UIHelpNavigator& navigator) {
    // Indexed by Page, so the functions must stand in the order of the enum.
    constexpr std::array<void (*)(GameObject&), UIHelpNavigator::TOTAL_PAGES> kDraw{DrawAiming, DrawPrices, DrawWeapons,
                                                                                    DrawSharedTable, DrawMatches};
    for (const Page number : {kAiming, kPrices, kWeapons, kSharedTable, kMatches}) {
        GameObject& page = theme::Group(*navigator.pageContainer, "Page" + std::to_string(number));
        theme::Caption(page, "Heading", TextOf(number, 0),
                       {.at = {0, 218}, .box = {860, 46}, .size = 32, .tone = Tone::Gold});
        kDraw[number](page);
        // Looks for rows after the page is drawn, since the Draw function is what adds them. Of
        // the five, DrawPrices does so; the others pass by.
        if (UIHelpRows* rows = page.GetInChildren<UIHelpRows>()) {
            rows->pager = navigator;
            handler.scrollingRows.emplace_back(*rows);
        }
        GameObject& dot = theme::Group(*navigator.pagerContainer, "Pager" + std::to_string(number));
        // Half a step along, which centres the row.
        theme::Picture(dot, "Dot", "multi_tutorial_map_off", {UIHelpNavigator::PAGER_WIDTH / 2, 0});
    }
}

}  // namespace

// Everything that moves with the pages goes under the pager, whose clip hides what lies outside
// one page. The dots and arrows go under the frame's content instead, so that they are not cut
// off.
void BuildHelp(GameObject& root) {
    GameObject& content = theme::DialogFrame(root, kFrameSize, kHelpText);
    GameObject& pager = theme::TouchArea(content, "Pages", {0, 6}, kPageSize);
    pager.Add<Panel>().clip = Rect::Around(Vec2(0), kPageSize);

    auto& navigator = pager.Add<UIHelpNavigator>();
    auto& handler = root.Add<UIHelpHandler>();
    handler.navigator = navigator;
    navigator.pageContainer = theme::Group(pager, "PageContainer");
    navigator.pagerContainer = theme::Group(content, "PagerContainer", {0, -270});
    // These lists hold Page values in the order wanted for each kind of help. All five pages are
    // built whichever list is used; singleHelp, for one, leaves out kSharedTable and kMatches.
    navigator.defaultHelp = {kAiming, kPrices, kWeapons, kSharedTable, kMatches};
    navigator.singleHelp = {kAiming, kPrices, kWeapons};
    navigator.multiHelp = {kSharedTable, kAiming, kPrices, kWeapons};
    navigator.onlineHelp = {kMatches, kAiming, kPrices};
    // Has to come after both containers are set, because it adds children to them.
    AddPages(handler, navigator);

    // The arrows straddle the frame's edge: centred 510 from the middle and 72 wide, they reach
    // from 474 to 546, with the edge at 520.
    const Vec2 rim{kFrameSize.x / 2 - 10, -24};
    navigator.arrowLeft =
        theme::RoundButton(content, "ArrowLeft", "icon_left", {-rim.x, rim.y}, theme::Candy::Blue, 72);
    navigator.arrowRight = theme::RoundButton(content, "ArrowRight", "icon_right", rim, theme::Candy::Blue, 72);
    theme::OnClick(*navigator.arrowLeft, [&navigator] { navigator.MoveLeft(); });
    theme::OnClick(*navigator.arrowRight, [&navigator] { navigator.MoveRight(); });
    theme::CloseButton(content, "BtnClose");
}

}  // namespace sb
