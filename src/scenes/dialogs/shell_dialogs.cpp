/*
 * Builds the shell's dialogs and notices as templates, and registers each builder under the path
 * it is loaded by. A builder gets an empty root, adds the component that runs the dialog, lays out
 * pieces from the theme and stores in the component the labels and buttons it will change. Texts
 * known beforehand are given as string ids; labels that start empty are those the component
 * receives. The native dialog differs in making its own UI root and backdrop.
 */
#include "scenes/dialogs/shell_dialogs.h"

#include "engine/engine.h"
#include "engine/ui/spin.h"
#include "scenes/common/gui.h"
#include "scenes/common/stage.h"
#include "scenes/common/theme.h"
#include "scenes/dialogs/help.h"
#include "shell/native_dialog.h"
#include "shell/transition_manager.h"
#include "ui/menus/option_dialog.h"
#include "ui/notices/notices.h"

namespace sb {
namespace {

using theme::Candy;
using theme::Tone;

constexpr int kOkText = 2001;
constexpr int kOptionsText = 20020;
constexpr int kMusicText = 20023;
constexpr int kSoundText = 20024;
constexpr int kLevelUpText = 20025;
constexpr int kBigCatchText = 20026;
constexpr int kAchievementText = 20027;
constexpr int kWellDoneText = 20028;

struct Switch {
    GameObject& on;
    GameObject& off;
};

// The name prefixes the objects: "Music" makes "MusicRow", "MusicSwitchOn" and "MusicSwitchOff".
Switch AddSwitchRow(GameObject& content, const std::string& name, std::string_view icon, int text, float y) {
    GameObject& row = theme::Picture(content, name + "Row", "panel_inset", {0, y}, {460, 88}).Object();
    theme::Icon(row, "Icon", icon, {-184, 0}, Vec2(44));
    theme::Caption(row, "Label", text, {.at = {-144, 0}, .box = {220, 50}, .size = 30, .align = Label::Align::Left});
    // Both switches stand on the same spot, meant to be shown one at a time. Neither is hidden
    // here; the caller passes both on to the options component.
    return {theme::PictureButton(row, name + "SwitchOn", "switch_on", {156, 0}),
            theme::PictureButton(row, name + "SwitchOff", "switch_off", {156, 0})};
}

void BuildOptions(GameObject& root) {
    auto& options = root.Add<UIOptionDialogHandler>();
    GameObject& content = theme::DialogFrame(root, {560, 320}, kOptionsText);
    // Rows 88 high at 36 and -66 are 102 apart, which leaves a gap of 14.
    const Switch music = AddSwitchRow(content, "Music", "icon_music", kMusicText, 36);
    const Switch sound = AddSwitchRow(content, "Sound", "icon_sound", kSoundText, -66);
    options.musicOn = music.on;
    options.musicOff = music.off;
    options.soundOn = sound.on;
    options.soundOff = sound.off;
    theme::CloseButton(content, "CloseBtn");
}

void AddRays(GameObject& parent, Vec2 at, float size) {
    Sprite& rays = theme::Picture(parent, "Rays", "rays", at, Vec2(size));
    rays.color = Color::Hex(0xffdc6a, 0.85f);
    rays.Object().Add<Spin>(24);
}

// The level-up and score notices come up in the thick of play, so they have no frame to get in a finger's way.
GameObject& AddOpenContent(GameObject& root, Vec2 at) {
    // Carries a Panel but no sprite or collider, so the space between its pieces takes no touches.
    GameObject& content = theme::Group(root, "UIContent", at);
    content.Add<Panel>();
    return content;
}

// The coin hangs over the left end and the text keeps clear of it. At a width of 210 the coin's
// box spans -115 to -47 and the text's -38 to 82. `name` goes to the label, which starts empty and
// is returned for the notice to fill.
Label& AddGoldPlate(GameObject& content, std::string name, float y, float width, float fontSize) {
    theme::Picture(content, "Plate", "plate_pill", {0, y}, {width, 56});
    theme::Icon(content, "CoinIcon", "icon_coin", {24 - width / 2, y}, Vec2(68));
    return theme::Caption(content, std::move(name), "",
                          {.at = {22, y + 1}, .box = {width - 90, 52}, .size = fontSize, .tone = Tone::Gold});
}

void BuildLevelUp(GameObject& root) {
    auto& notice = root.Add<UILevelUp>();
    GameObject& content = AddOpenContent(root, {0, 10});
    AddRays(content, {0, 70}, 420);
    theme::Picture(content, "Badge", "level_badge", {0, 86});
    // Added after the badge so that the number is drawn on top of it.
    notice.level = theme::Caption(content, "Level", "", {.at = {0, 89}, .box = {84, 78}, .size = 58});
    theme::Picture(content, "Ribbon", "dialog_ribbon", {0, -16}, {380, 72});
    theme::Caption(content, "captionText", kLevelUpText,
                   {.at = {0, -11}, .box = {260, 48}, .size = 36, .tone = Tone::Gold});
    notice.coin = AddGoldPlate(content, "Coin", -84, 210, 32);
    theme::TextButton(content, "BtnOK", kOkText, {0, -152}, Candy::Green, {170, 60});
}

void BuildScore(GameObject& root) {
    GameObject& content = AddOpenContent(root, {0, 230});
    AddRays(content, {0, 10}, 250);
    theme::Caption(content, "captionText", kBigCatchText, {.at = {0, 44}, .box = {340, 50}, .size = 34});
    // This notice has no button; its score label is the one part handed to the component.
    root.Add<UIScore>().score = AddGoldPlate(content, "Score", -12, 240, 40);
}

void BuildAchievement(GameObject& root) {
    root.Add<UIAchievesHandler>();
    GameObject& content = theme::DialogFrame(root, {560, 420}, kAchievementText);
    AddRays(content, {0, 56}, 220);
    theme::Picture(content, "Trophy", "result_win", {0, 56});
    theme::Caption(content, "Message", kWellDoneText, {.at = {0, -62}, .box = {480, 44}, .size = 28});
    theme::TextButton(content, "BtnOK", kOkText, {0, -140}, Candy::Green);
}

void BuildNativeDialog(GameObject& root) {
    constexpr float kButtonY = -92;
    // Gives the root the UI layer and the pixel scale itself, so the sizes below hold without a
    // scene's UI root above it.
    MakeUiRoot(root);
    auto& dialog = root.Add<NativeDialog>();
    // Comes before the frame, as what is added later is drawn in front.
    dialog.backdrop = AddBackdrop(root);
    GameObject& content = theme::DialogFrame(root, {620, 320}, "");
    // DialogFrame returns the content and not the title, so the label is fetched by name. The
    // empty title above still creates it.
    dialog.title = content.FindChild("captionText")->Get<Label>();
    dialog.message =
        theme::Caption(content, "messageText", "", {.at = {0, 26}, .box = {530, 140}, .size = 28, .wraps = true});
    // Both buttons start in the middle, on the same spot as the spinner.
    dialog.positiveButton = theme::TextButton(content, "BtnPositive", "", {0, kButtonY}, Candy::Red);
    dialog.negativeButton = theme::TextButton(content, "BtnNegative", "", {0, kButtonY}, Candy::Blue);
    // Moved this far to either side, two buttons 200 wide stand 24 pixels apart.
    dialog.buttonOffset = 112;
    dialog.spinner = theme::Picture(content, "Spinner", "spinner", {0, kButtonY}).Object();
    dialog.spinner->Add<Spin>(300);
    // Must stay last: it sets the depth of the widgets that exist by now, backdrop and spinner
    // included, and one added later would keep its own.
    theme::SetDepth(root, OverlayDepth::kNativeDialog);
}

}  // namespace

void RegisterShellDialogs(Engine& engine) {
    Resources& resources = engine.resources;
    resources.RegisterTemplate("Prefabs/GUI/UIOption", BuildOptions);
    resources.RegisterTemplate("Prefabs/GUI/UIHelp", BuildHelp);
    resources.RegisterTemplate("Prefabs/GUI/UILevelUp", BuildLevelUp);
    resources.RegisterTemplate("Prefabs/GUI/UIScore", BuildScore);
    resources.RegisterTemplate("Prefabs/GUI/UIAchieves", BuildAchievement);
    // Uses the dialog's own constant as the path, so a change there needs none here.
    resources.RegisterTemplate(NativeDialog::kTemplate, BuildNativeDialog);
}

}  // namespace sb
