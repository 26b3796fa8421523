/*
 * Builds the main menu's scene from small tables and helper functions. BuildMainMenu sets up the
 * camera, the GUI manager and the sea, then fills one panel with the title, the row of mode cards,
 * the daily gift button and the gold display. Dialogs are reached through slots on the GUI
 * manager; AddDialogButtons copies two of them, so it must run after they are filled.
 * RegisterMainMenu is the way in from outside.
 */
#include "scenes/menu/main_menu.h"

#include <array>

#include "engine/engine.h"
#include "engine/render/animated_sprite.h"
#include "scenes/common/game_menu.h"
#include "scenes/common/gui.h"
#include "scenes/common/stage.h"
#include "scenes/common/theme.h"
#include "scenes/lan/lan.h"
#include "scenes/rewards/rewards.h"
#include "scenes/store/store.h"
#include "scenes/table/hud.h"
#include "scenes/table/sea.h"
#include "shell/scenes.h"
#include "ui/menus/language_selection.h"
#include "ui/menus/main_menu_panel.h"
#include "ui/menus/swimming_school.h"

namespace sb {
namespace {

using theme::Tone;

// The mode cards take the ids 20000 to 20009, two to a card, and this one follows straight after
// them.
constexpr int kDailyGiftText = 20010;

constexpr Vec2 kTitlePlace{0, 212};
constexpr Vec2 kCardSize{212, 264};
// Cards are 212 wide, so this pitch leaves a gap of 18 between neighbours.
constexpr float kCardPitch = 230;
constexpr float kCardY = -62;

// The button string becomes the object's name as it stands, mixed "Btn" and "btn" included. The
// emblem names a sprite, and the two numbers are text ids.
struct ModeCard {
    const char* button;
    const char* emblem;
    int name;
    int description;
};

// The order here is the order on screen from left to right, and the first row is drawn as the
// leading mode.
constexpr std::array<ModeCard, 5> kModes{{
    {"SingleModeBtn", "mode_single", 20000, 20001},
    {"MultiModeBtn", "mode_multi", 20002, 20003},
    {"OnlineModebtn", "mode_online", 20004, 20005},
    {"DiamondModebtn", "mode_diamond", 20006, 20007},
    {"LanModeBtn", "mode_lan", 20008, 20009},
}};

// Where a school swims, which also says how far off it seems.
struct Water {
    float lowestLane;
    float highestLane;
    float scale;
    Color tint;
};

// Behind the title they are small and hazy, so that it stays clear; under the cards they are close by.
constexpr Water kDistance{3, 7, 0.6f, Color::Hex(0x9fe4ff, 0.6f)};
constexpr Water kSeaBed{-6.8f, -6, 0.8f, kWhite};

// The water is held by reference, so schools share one of the constants above, and a change there
// reaches each school that swims in it.
struct School {
    const char* creature;
    int count;
    float speed;
    float spacing;
    float spread;
    const Water& water;
};

// Back to front.
constexpr std::array<School, 9> kSchools{{
    {"fish_shark", 1, 1.3f, 0, 0, kDistance},
    {"fish_sword", 1, 2.1f, 0, 0, kDistance},
    {"fish_sardine", 11, 2.4f, 0.55f, 0.8f, kDistance},
    {"fish_damsel", 6, 1.5f, 0.9f, 0.6f, kDistance},
    {"fish_butterfly", 3, 1.2f, 1.4f, 0.4f, kDistance},
    {"fish_puffer", 1, 0.9f, 0, 0, kSeaBed},
    {"fish_angel", 2, 1.3f, 2.2f, 0.3f, kSeaBed},
    {"fish_tang", 4, 2.2f, 1.7f, 0.3f, kSeaBed},
    {"fish_clown", 3, 1.7f, 1.9f, 0, kSeaBed},
}};

// Lanes, speed and spacing belong to the school as a whole, while scale and tint are set on each
// swimmer. The school's own object carries the creature's name, its children are all called
// "Swimmer".
void AddSwimmers() {
    GameObject& swimmers = GameObject::Create("Swimmers");
    for (const School& kind : kSchools) {
        auto& school = swimmers.AddChild(kind.creature).Add<SwimmingSchool>();
        school.speed = kind.speed;
        school.spacing = kind.spacing;
        school.spread = kind.spread;
        school.lowestLane = kind.water.lowestLane;
        school.highestLane = kind.water.highestLane;
        for (int i = 0; i < kind.count; ++i) {
            GameObject& swimmer = school.Object().AddChild("Swimmer").SetLocalScale(Vec3(kind.water.scale));
            auto& picture = swimmer.Add<AnimatedSprite>(kind.creature, TableDepth::kFish);
            picture.color = kind.water.tint;
            picture.Play("swim", i);
        }
    }
}

// There and back, for as long as the scene lasts.
void Sway(Tween& tween) {
    tween.Eased(Ease::InOutSine).Loops(Tween::kForever, Tween::Loop::PingPong);
}

void AddTitle(GameObject& panel) {
    Sprite& title = theme::Picture(panel, "Title", "title", kTitlePlace);
    // The tween starts from the place just given to the title, so it drifts between y 212 and 222,
    // with 2.2 seconds for each way.
    Sway(Tween::MoveTo(title, title.Object(), {kTitlePlace + Vec2(0, 10), 0}, 2.2f));
}

// The picture parts hang on the button's face, not on the button itself. A leading card differs in
// three ways: a golden glow instead of a blue one, a green band, and an emblem that swells by 6
// percent.
void AddModeCard(GameObject& panel, const ModeCard& mode, float x, bool leads) {
    GameObject& face = theme::FaceOf(theme::BareButton(panel, mode.button, {x, kCardY}, kCardSize));
    theme::Picture(face, "Background", "plate", Vec2(0), kCardSize);
    Sprite& glow = theme::Picture(face, "Glow", "glow", {0, 46}, {210, 180});
    glow.color = Color::Hex(leads ? 0xffd060 : 0x58c4ff, 0.55f);
    Sprite& emblem = theme::Picture(face, "Emblem", mode.emblem, {0, 48});
    if (leads) Sway(Tween::ScaleTo(emblem, emblem.Object(), Vec3(1.06f), 0.9f));
    theme::Picture(face, "Band", leads ? "button_green" : "button_blue", {0, -56}, {188, 56});
    theme::Caption(face, "Name", mode.name, {.at = {0, -53}, .box = {160, 40}, .size = 25});
    theme::Caption(face, "Description", mode.description,
                   {.at = {0, -100}, .box = {180, 26}, .size = 18, .tone = Tone::Soft});
}

GameObject& AddDailyGiftButton(GameObject& panel) {
    GameObject& button = theme::BareButton(panel, "DailyGiftBtn", {496, -306}, {252, 80});
    GameObject& face = theme::FaceOf(button);
    // The pill fills the lower part of the button, from y -40 to 16, while the gift box reaches up
    // to 54 and so stands out above it.
    theme::Picture(face, "Background", "plate_pill", {0, -12}, {252, 56});
    theme::Caption(face, "Label", kDailyGiftText, {.at = {-36, -11}, .box = {146, 40}, .size = 24, .tone = Tone::Gold});
    Sprite& gift = theme::Icon(face, "Gift", "gift_box", {82, 4}, Vec2(100));
    // The swing starts from this tilt and ends at +5 degrees, so it is even on both sides. Without
    // it the box would lean one way only.
    gift.Object().SetLocalEulerAngles({0, 0, -5});
    Sway(Tween::RotateTo(gift, gift.Object(), FromEuler({0, 0, 5}), 0.8f));
    return button;
}

void AddDialogButtons(GuiManager& gui, GameObject& panel) {
    // The same corner as the language menu's, mirrored to the other side of the screen.
    const Vec2 corner{-kMenuButtonPlace.x, kMenuButtonPlace.y};
    // The slot is copied into the handler here, so a later change of the GUI manager's member does
    // not reach the button. The same holds for the help button.
    theme::OnClick(theme::RoundButton(panel, "OptionBtn", "icon_options", corner),
                   [slot = gui.guiOptionDialogHandler] { GuiManager::ShowPanel(slot); });
    theme::OnClick(theme::RoundButton(panel, "HelpBtn", "icon_help", corner + Vec2(76, 0)),
                   [slot = gui.guiHelp] { GuiManager::ShowPanel(slot); });
}

void AddLanguageSelection(GuiManager& gui) {
    GameObject& root = theme::Group(gui.Object(), "LanguageSelection", kMenuButtonPlace);
    auto& menu = root.Add<KyLanguageSelection>();
    // Adds a picture button bound to one of the menu's methods and returns its sprite, which the
    // menu keeps so that it can change the flag. The handler refers to the menu component itself,
    // so the component has to live as long as the button.
    const auto addFlag = [&menu](GameObject& parent, const char* name, float y, void (KyLanguageSelection::*act)()) {
        GameObject& button = theme::PictureButton(parent, name, "menu_english", {0, y});
        theme::OnClick(button, [&menu, act] { (menu.*act)(); });
        return button.GetInChildren<Sprite>();
    };
    menu.iconLanguage = addFlag(root, "LanguageBtn", 0, &KyLanguageSelection::OnChangeLanquage);
    // The plate is attached to the language button, which is looked up by name and dereferenced at
    // once, so that button must have been added before.
    GameObject& plate = AddSlidingPlate(menu, *root.FindChild("LanguageBtn"), {88, 160}, 0);
    menu.languageNew = {addFlag(plate, "Language1Btn", 36, &KyLanguageSelection::OnLanquage1),
                        addFlag(plate, "Language2Btn", -36, &KyLanguageSelection::OnLanquage2)};
    theme::SetDepth(root, kSlideMenuDepth);
}

void BuildMainMenu() {
    AddTableCamera("Main Camera");
    GuiManager& gui = AddGui();
    AddShellBasics(gui);
    AddSea("sea_menu");
    AddSwimmers();

    GameObject& panel = theme::Group(gui.Object(), "MainMenuPanel");
    panel.Add<KyMainMenuManager>();
    panel.Add<KySceneEnum>();
    auto& menu = panel.Add<KyMainMenuPanel>();
    AddTitle(panel);
    // Centres the row: five cards give four pitches, so x starts at -460 and ends at 460.
    float x = -kCardPitch * static_cast<float>(kModes.size() - 1) / 2;
    for (const ModeCard& mode : kModes) {
        // The first card is recognised by its address. The loop must therefore go by reference, as
        // a copy would never match.
        AddModeCard(panel, mode, x, &mode == &kModes.front());
        x += kCardPitch;
    }
    menu.dailyGiftBtn = AddDailyGiftButton(panel);
    AddGoldPanel(panel, nullptr, {.at = {-488, -318}});
    AddShop(gui);
    gui.guiOnlinePlay = AddDialog(gui, "UIOnlinePlay");
    AddGiftDialogs(gui);
    AddLanDialogs(gui);
    AddDialogButtons(gui, panel);
    AddLanguageSelection(gui);
}

}  // namespace

void RegisterMainMenu(Engine& engine) {
    engine.world.RegisterScene(KyScenes::MainMenu, BuildMainMenu);
}

}  // namespace sb
