/*
 * Sets up the GUI layer that scenes share: a root with its GuiManager, a camera, a dark backdrop,
 * the message box and slots for further dialogs. A slot is a light object that carries the dialog
 * component, the name of its prefab and its "show" and "hide" tweens. AddGui comes first, since
 * AddDialog hangs its slots under the manager's object. The message box's contents come from a
 * template, which RegisterMessageBox has to register before the box is first needed.
 */
#include "scenes/common/gui.h"

#include "engine/resources.h"
#include "engine/tween/tween_event.h"
#include "scenes/common/stage.h"
#include "scenes/common/theme.h"
#include "ui/dialogs/message_dialog.h"

namespace sb {
namespace {

constexpr Color kBackdropColor = Color::Hex(0x020c1c, 0.62f);

constexpr Vec2 kMessageSize{680, 380};
constexpr Vec2 kMessageButtonSize{190, 64};
// Buttons 190 wide at this step stand 16 apart; three of them take 602 of the box's 680.
constexpr float kMessageButtonStep = 206;
constexpr float kMessageButtonY = -122;

using Event = TweenEvent::Description;

constexpr Vec3 kSmall{0.7f, 0.7f, 1};
// Long enough to take the second tap of a double tap.
constexpr float kMessageFadeSeconds = 0.25f;

void AddShowTween(GameObject& slot) {
    slot.Add<TweenEvent>(Event{.name = "show",
                               .kind = TweenEvent::Kind::Scale,
                               .from = kSmall,
                               .to = Vec3(1),
                               .time = 0.22f,
                               .ease = Ease::OutBack});
}

void AddPopTweens(GameObject& slot) {
    AddShowTween(slot);
    slot.Add<TweenEvent>(
        Event{.name = "hide", .kind = TweenEvent::Kind::Scale, .to = kSmall, .time = 0.1f, .ease = Ease::InQuad});
}

GUIMessageDialog& AddMessageBox(GameObject& root) {
    GameObject& slot = root.AddChild("MessageSlot");
    // Just the show tween, not AddPopTweens: the box gets its own "hide" below, and would
    // otherwise have two tweens of that name.
    AddShowTween(slot);
    // The fade below keeps a reference to this box; both are components of the same slot.
    auto& box = slot.Add<GUIMessageDialog>();
    // It fades where it stands, and so covers all it covered until it has gone: a tap meant for it, such as the
    // second of a double tap on OK, never reaches what lies behind.
    slot.Add<TweenEvent>(Event{.name = "hide",
                               .from = Vec3(1),
                               .to = Vec3(0),
                               .time = kMessageFadeSeconds,
                               .ease = Ease::InQuad,
                               .onUpdate = [&box](double alpha) {
                                   // A box shown again before the fade ends is left as it is.
                                   if (box.status == GUIPanelStatus::Hiding) box.OnUpdateAlpha(alpha);
                               }});
    box.useBlackBolder = true;
    box.distance = kMessageButtonStep;
    // The three places are the left ends of rows centred on 0 with a step of 206: 0 for one
    // button, -103 (then 103) for two, -206 (then 0 and 206) for three.
    box.location1Btn = {0, kMessageButtonY, 0};
    box.location2Btn = {-kMessageButtonStep / 2, kMessageButtonY, 0};
    box.location3Btn = {-kMessageButtonStep, kMessageButtonY, 0};
    return box;
}

void BuildMessageBox(GameObject& root) {
    GameObject& content = theme::DialogFrame(root, kMessageSize, "");
    theme::Caption(content, "messageText", "", {.at = {0, 26}, .box = {590, 200}, .size = 28, .wraps = true});
    // The buttons are built without text and all at the origin; the places meant for them are in
    // the dialog's location fields.
    theme::TextButton(content, "Btn01", "", {}, theme::Candy::Green, kMessageButtonSize);
    theme::TextButton(content, "Btn02", "", {}, theme::Candy::Blue, kMessageButtonSize);
    theme::TextButton(content, "Btn03", "", {}, theme::Candy::Blue, kMessageButtonSize);
}

}  // namespace

GuiManager& AddGui() {
    GameObject& root = AddUiRoot("GuiManager");
    auto& gui = root.Add<GuiManager>();
    gui.uiCamera = AddUiCamera();
    gui.blackBorder = AddBackdrop(root);
    // The backdrop is touchable and larger than the screen, so left active it would darken the
    // scene and take its touches with no dialog open.
    gui.blackBorder->SetActive(false);
    gui.guiMessageDialogHandler = AddMessageBox(root);
    return gui;
}

GameObject& AddBackdrop(GameObject& root) {
    // The extra 16 in width and height puts the edges 8 beyond the screen on every side.
    auto& backdrop = theme::Group(root, "BlackBorder", Vec2(0)).Add<Shade>(kScreenSize + 16.0f);
    backdrop.color = kBackdropColor;
    return theme::MakeTouchable(backdrop);
}

GUIDialogBase& AddDialog(GuiManager& gui, const std::string& dialogPrefab, const DialogStyle& style) {
    // "UIHelp" gives a slot named "UIHelpSlot", while dialogPrefab keeps the plain name.
    GameObject& slot = gui.Object().AddChild(dialogPrefab + "Slot");
    AddPopTweens(slot);
    auto& dialog = slot.Add<GUIDialogBase>();
    dialog.dialogPrefab = dialogPrefab;
    dialog.layer = style.layer;
    dialog.useBlackBolder = style.backdrop;
    dialog.hideAction = style.hideAction;
    return dialog;
}

void RegisterMessageBox(Resources& resources) {
    resources.RegisterTemplate("Prefabs/GUI/UIMessageDialog", BuildMessageBox);
}

}  // namespace sb
