/*
 * Builds the menu that slides down from a round button, and the dialog slots that go with it.
 * AddGameMenu adds the shell basics, fills the remaining slots of the GuiManager, then makes the
 * button and has AddSlidingPlate wire the menu to it. The plate that comes back receives the four
 * items. AddSlidingPlate knows nothing of those items, so another SlideMenu can use it with its
 * own size and offset.
 */
#include "scenes/common/game_menu.h"

#include "engine/devices/display.h"
#include "scenes/common/gui.h"
#include "scenes/common/theme.h"
#include "shell/key_handler.h"
#include "shell/scene_manager.h"

namespace sb {
namespace {

constexpr int kOptionsText = 20020;
constexpr int kHelpText = 20021;
constexpr int kMainMenuText = 20022;
constexpr int kGiftCodeText = 23526;

constexpr Vec2 kMenuSize{260, 312};
constexpr Vec2 kItemSize{228, 64};
// Items 64 high at this pitch leave gaps of 8. Four of them take 3 * 72 + 64 = 280 of the plate's
// 312, which leaves 16 above and below.
constexpr float kItemPitch = 72;
// From the button's middle down to the plate's top edge.
constexpr float kPlateDrop = 40;
constexpr float kSlideSeconds = 0.16f;

void AddItem(GameObject& plate, std::string name, std::string_view icon, int text, float y, theme::Candy candy) {
    GameObject& face = theme::FaceOf(theme::TextButton(plate, std::move(name), "", {0, y}, candy, kItemSize));
    // The button brings its own centred caption under this name. It must be gone at once, so that
    // a search for "staticText" finds the left-aligned one added below.
    face.FindChild("staticText")->DestroyImmediate();
    theme::Icon(face, "Icon", icon, {-78, 2}, Vec2(34));
    theme::Caption(face, "staticText", text,
                   {.at = {-52, 3}, .box = {148, 44}, .size = 24, .align = Label::Align::Left});
}

}  // namespace

void AddShellBasics(GuiManager& gui) {
    GameObject::Create("AutoIntro").Add<KyAutoIntro>();
    GameObject::Create("AndroidKeyHandler").Add<AndroidKeyHandler>();
    gui.guiOptionDialogHandler = AddDialog(gui, "UIOption", {.layer = 8});
    gui.guiHelp = AddDialog(gui, "UIHelp", {.layer = 8});
}

KySettingPanel& AddGameMenu(GuiManager& gui, Vec2 buttonAt) {
    AddShellBasics(gui);
    constexpr auto kKeep = GUIPanelHideAction::Disable;
    gui.guiScore = AddDialog(gui, "UIScore", {.layer = 0, .backdrop = false, .hideAction = kKeep});
    gui.guiLevelUp = AddDialog(gui, "UILevelUp", {.layer = 1, .backdrop = false, .hideAction = kKeep});
    gui.guiAchievesHandler = AddDialog(gui, "UIAchieves");
    gui.guiGiftCode = AddDialog(gui, "UIGiftCode", {.layer = 8});

    GameObject& root = theme::Group(gui.Object(), "SettingPanel", buttonAt);
    auto& menu = root.Add<KySettingPanel>();
    GameObject& button = theme::RoundButton(root, "SettingBtn", "icon_menu", Vec2(0));
    // Lines up the outer edges of plate and button. For a button on the right the offset is
    // (button - 260) / 2, which puts the plate's right edge at half the button's width; on the
    // left the sign mirrors this, and at x = 0 the plate is centred.
    const float inwards = (theme::kRoundButtonSize - kMenuSize.x) / 2 * glm::sign(buttonAt.x);
    GameObject& plate = AddSlidingPlate(menu, button, kMenuSize, inwards);
    // The four items lie at 108, 36, -36 and -108, evenly about the plate's middle.
    AddItem(plate, "OptionBtn", "icon_options", kOptionsText, kItemPitch * 1.5f, theme::Candy::Blue);
    AddItem(plate, "HelpBtn", "icon_help", kHelpText, kItemPitch * 0.5f, theme::Candy::Blue);
    AddItem(plate, "GiftCodeBtn", "icon_gift", kGiftCodeText, -kItemPitch * 0.5f, theme::Candy::Blue);
    AddItem(plate, "BackBtn", "icon_exit", kMainMenuText, -kItemPitch * 1.5f, theme::Candy::Red);
    theme::SetDepth(root, kSlideMenuDepth);
    return menu;
}

GameObject& AddSlidingPlate(SlideMenu& menu, GameObject& button, Vec2 size, float offsetX) {
    GameObject& root = menu.Object();
    // Taking away the root's own position centres the area on the root's parent instead of on the
    // button.
    menu.outerArea = theme::TouchArea(root, "OuterArea", -Vec2(root.LocalPosition()), kScreenSize);
    menu.outerArea->SetLocalPosition(menu.outerArea->LocalPosition() + kForward);

    GameObject& badge = theme::Picture(theme::FaceOf(button), "Badge", "round_gold", {23, -22}, Vec2(28)).Object();
    menu.arrow = theme::Icon(badge, "Arrow", "icon_down", Vec2(0), Vec2(18)).Object();

    // A menu opens towards a larger Y, so its rail is upside down, and the plate on it the right way up again.
    constexpr Vec3 kUpsideDown{1, -1, 1};
    // For a height of 312 the middle lies at -196, so the window reaches from -40 down to -352.
    GameObject& window = theme::Group(root, "Window", {offsetX, -kPlateDrop - size.y / 2});
    window.Add<Panel>().clip = Rect::Around(Vec2(0), size);
    menu.container = window.AddChild("Rail").SetLocalScale(kUpsideDown).AddChild("Container");
    // On the upside-down rail -314 means 314 upwards, which puts the plate 2 clear of the window's
    // top edge, where the clip hides it.
    menu.containerStartY = -size.y - 2;
    menu.containerFinishY = 0;
    // The plate's height over the slide time: 312 / 0.16 = 1950 a second.
    menu.containerScrollingSpeed = size.y / kSlideSeconds;
    return theme::MakeTouchable(theme::Picture(*menu.container, "Plate", "plate", Vec2(0), size))
        .SetLocalScale(kUpsideDown);
}

}  // namespace sb
