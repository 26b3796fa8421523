/*
 * Builds the game's widgets by stacking small pieces into larger ones. Group makes a placed child,
 * Picture and Caption put a sprite or a label on one, and the buttons, dialog frames, bars and
 * text fields are put together from those. A button keeps its collider on the outer object and its
 * pictures under its first child, which is why FaceOf can find the face without a name. Draw order
 * comes from the order of the calls, so a background has to be added before what lies on it.
 */
#include "scenes/common/theme.h"

#include <array>

#include "data/localization.h"
#include "engine/physics/collider.h"
#include "engine/resources.h"

namespace sb::theme {
namespace {

constexpr const char* kMainFont = "Prefabs/Font/font_main";
constexpr const char* kClickClip = "audio/sound_click.wav";
constexpr float kFieldHeight = 56;

struct Ink {
    Color fill;
    Color foot;
    Color outline;
};

// Fill and foot become the label's colour and gradient. White leaves the switch and takes the
// return at the end.
Ink InkOf(Tone tone) {
    constexpr Color kNavy = Color::Hex(0x081c36);
    switch (tone) {
        case Tone::Gold: return {Color::Hex(0xfff2a0), Color::Hex(0xffb42e), Color::Hex(0x52270a)};
        case Tone::Soft: return {Color::Hex(0xbfe0f7), kWhite, kNavy};
        case Tone::Green: return {Color::Hex(0xc8ff9a), Color::Hex(0x8ce070), Color::Hex(0x0b3512)};
        case Tone::Red: return {Color::Hex(0xffb4a8), Color::Hex(0xff9690), Color::Hex(0x4a0c12)};
        case Tone::White: break;
    }
    return {kWhite, kWhite, kNavy};
}

// The colour names stand in the order of Candy, so change the two together: "button" with
// Candy::Red, value 2, gives "button_red". A value past the table makes at() throw.
std::string CandySprite(std::string_view shape, Candy candy) {
    static constexpr std::array kColours = {"_blue", "_green", "_red", "_gold", "_grey"};
    return std::string(shape) + kColours.at(static_cast<std::size_t>(candy));
}

}  // namespace

void RegisterFonts(Resources& resources) {
    // Latin letters and figures look the same in every language; the second face has what the first lacks.
    for (const char* font : {kMainFont, "Prefabs/Font/font_lato", "Prefabs/Font/font_chinese"}) {
        resources.RegisterFont(font, {"fonts/Lato-Black.ttf", "fonts/wqy-microhei.ttc"});
    }
}

GameObject& Group(GameObject& parent, std::string name, Vec2 at) {
    return parent.AddChild(std::move(name)).SetLocalPosition({at, 0});
}

void SetDepth(GameObject& object, int depth) {
    // Inactive objects are included, so parts that are hidden now have the right depth once shown.
    // Widgets added after the call are not reached, so call it when the tree is complete.
    for (Widget* widget : object.GetAllInChildren<Widget>(Inactive::Include)) widget->depth = depth;
}

Sprite& Picture(GameObject& parent, std::string name, std::string_view sprite, Vec2 at, Vec2 size) {
    GameObject& object = Group(parent, std::move(name), at);
    return size == Vec2(0) ? object.Add<Sprite>(sprite) : object.Add<Sprite>(sprite, size);
}

Sprite& Icon(GameObject& parent, std::string name, std::string_view sprite, Vec2 at, Vec2 box) {
    Sprite& icon = Picture(parent, std::move(name), sprite, at, box);
    icon.FitInto(box);
    return icon;
}

Label& Caption(GameObject& parent, std::string name, const Words& words, const TextStyle& style) {
    auto& label = Group(parent, std::move(name), style.at).Add<Label>(Resources::Get().LoadFont(kMainFont), style.size);
    const Ink ink = InkOf(style.tone);
    label.size = style.box;
    label.align = style.align;
    // Puts the pivot at the end of the text that `at` marks. This leans on the numbers behind
    // Label::Align: 0 gives 0, 1 gives 0.5 and 2 gives 1.
    label.pivot.x = static_cast<float>(style.align) / 2;
    label.wraps = style.wraps;
    label.color = ink.fill;
    label.gradient = ink.foot;
    label.outlineColor = ink.outline;
    // The outline grows with the letters: size 14 gets 1.6 and size 28 gets 2.6.
    label.outline = 0.6f + style.size / 14;
    // An id is left to a component on the same object, while a fixed text goes straight into the
    // label.
    if (const int* id = std::get_if<int>(&words)) {
        label.Object().Add<KyUILabelStringID>(*id);
    } else {
        label.SetText(std::get<std::string>(words));
    }
    return label;
}

GameObject& MakeTouchable(Widget& widget) {
    // The collider takes the widget's rectangle as it is now, so set size and pivot before this
    // call. The centre comes from the rectangle because a pivot away from the middle shifts it off
    // the object's origin.
    widget.Object().Add<BoxCollider>(Vec3(widget.size, 0)).center = {widget.LocalRect().Centre(), 0};
    return widget.Object();
}

GameObject& TouchArea(GameObject& parent, std::string name, Vec2 at, Vec2 size) {
    return MakeTouchable(Group(parent, std::move(name), at).Add<Widget>(size));
}

GameObject& BareButton(GameObject& parent, std::string name, Vec2 at, Vec2 size) {
    GameObject& button = TouchArea(parent, std::move(name), at, size);
    // "Face" has to be the first child, since FaceOf goes by position. Add nothing to the button
    // before it.
    button.Add<Button>(button.AddChild("Face"), kClickClip);
    return button;
}

// For buttons made by BareButton or on top of it; an object without children has no front to
// return.
GameObject& FaceOf(const GameObject& button) {
    return *button.Children().front();
}

GameObject& PictureButton(GameObject& parent, std::string name, std::string_view sprite, Vec2 at, Vec2 size) {
    const SpriteSheet* sheet = Resources::Get().LoadSprite(sprite);
    // The touch area needs real numbers, so a size of zero is replaced by the sheet's own before
    // the button is made. If no sheet is found, it stays zero.
    if (size == Vec2(0) && sheet) size = sheet->size;
    GameObject& button = BareButton(parent, std::move(name), at, size);
    Picture(FaceOf(button), "Background", sprite, Vec2(0), size);
    return button;
}

GameObject& TextButton(GameObject& parent, std::string name, const Words& words, Vec2 at, Candy candy, Vec2 size) {
    GameObject& button = PictureButton(parent, std::move(name), CandySprite("button", candy), at, size);
    // The label sits 3 pixels above the middle and keeps clear of the rim: a 200 x 64 button
    // leaves it a box of 164 x 52.
    Caption(FaceOf(button), "staticText", words, {.at = {0, 3}, .box = size - Vec2(36, 12)});
    return button;
}

GameObject& RoundButton(GameObject& parent, std::string name, std::string_view icon, Vec2 at, Candy candy, float size) {
    GameObject& button = PictureButton(parent, std::move(name), CandySprite("round", candy), at, Vec2(size));
    Icon(FaceOf(button), "Icon", icon, {0, 1}, Vec2(size * 0.58f));
    return button;
}

void OnClick(const GameObject& button, std::function<void()> action) {
    // The object must have a Button on it. Any action set earlier is replaced.
    button.Get<Button>()->action = std::move(action);
}

GameObject& DialogFrame(GameObject& root, Vec2 size, const Words& title) {
    GameObject& content = Group(root, "UIContent");
    content.Add<Panel>();
    MakeTouchable(content.Add<Sprite>("dialog_frame", size));
    const Vec2 top{0, size.y / 2 - 12};
    // The ribbon leaves 70 pixels on each side until it reaches its cap: a frame 560 wide gets
    // 420, one 1040 wide gets 520 rather than 900.
    const float ribbonWidth = std::min(size.x - 140, 520.0f);
    Picture(content, "Ribbon", "dialog_ribbon", top, {ribbonWidth, 72});
    Caption(content, "captionText", title, {.at = top + Vec2(0, 5), .box = {ribbonWidth - 110, 46}, .size = 32});
    return content;
}

GameObject& CloseButton(GameObject& content, std::string name) {
    // Reads the frame's size from the widget on `content`, so this needs the object DialogFrame
    // returned. For 560 x 320 the button's middle is at (258, 138).
    return RoundButton(content, std::move(name), "icon_close", content.Get<Widget>()->size / 2.0f - 22.0f, Candy::Red);
}

Sprite& ProgressBar(GameObject& parent, std::string name, Vec2 at, float width, std::string_view bar) {
    Sprite& track = Picture(parent, std::move(name), "bar_track", at, {width, 28});
    // The bar is 8 pixels smaller than the track both ways, which leaves a rim of 4 around it.
    return Picture(track.Object(), "Fill", bar, Vec2(0), {width - 8, 20});
}

InputField& TextField(GameObject& parent, std::string name, const Words& placeholder, Vec2 at, float width) {
    GameObject& field = MakeTouchable(Picture(parent, std::move(name), "input_field", at, {width, kFieldHeight}));
    // The text starts 18 pixels in from the left edge and stops 18 short of the right: a field 300
    // wide puts it at x = -132 in a box of 264.
    TextStyle style{.at = {18 - width / 2, 0}, .box = {width - 36, 40}, .size = 24, .align = Label::Align::Left};
    Label& label = Caption(field, "Label", "", style);
    Sprite& caret = Picture(label.Object(), "Caret", "white", Vec2(0), {2, 28});
    // The hint stands clear of the caret.
    style.at.x += 5;
    style.tone = Tone::Soft;
    Label& hint = Caption(field, "Placeholder", placeholder, style);
    hint.color.a = 0.55f;
    return field.Add<InputField>(label, caret, &hint);
}

}  // namespace sb::theme
