#pragma once

#include <variant>

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

namespace sb {
class Resources;
}

// The game's one look, as pieces that builders lay out. Places are pixels from the parent's origin, y up. Within one
// depth, what is added later is drawn in front, so builders seldom set a depth.
namespace sb::theme {

// A fixed text, or the id of one in the string table, which then follows the language.
using Words = std::variant<std::string, int>;

enum class Tone { White, Gold, Soft, Green, Red };
// Blue is plain, green a gain, red a danger.
enum class Candy { Blue, Green, Red, Gold, Grey };

struct TextStyle {
    Vec2 at{0};
    // The text shrinks to fit it; 0 sets no limit. `at` is its middle, or its left or right end when so aligned.
    Vec2 box{0};
    float size = 26;
    Tone tone = Tone::White;
    Label::Align align = Label::Align::Center;
    bool wraps = false;
};

inline constexpr Vec2 kButtonSize{200, 64};
inline constexpr float kRoundButtonSize = 64;

void RegisterFonts(Resources& resources);

// An empty child.
GameObject& Group(GameObject& parent, std::string name, Vec2 at = Vec2(0));

// Gives every widget at or under the object one draw depth.
void SetDepth(GameObject& object, int depth);

// At the picture's own size, unless one is given.
Sprite& Picture(GameObject& parent, std::string name, std::string_view sprite, Vec2 at = Vec2(0), Vec2 size = Vec2(0));
// As large as fits the box, about its middle.
Sprite& Icon(GameObject& parent, std::string name, std::string_view sprite, Vec2 at, Vec2 box);
Label& Caption(GameObject& parent, std::string name, const Words& words, const TextStyle& style = {});

// Lets fingers touch a widget's rectangle.
GameObject& MakeTouchable(Widget& widget);
// An unseen rectangle that takes fingers.
GameObject& TouchArea(GameObject& parent, std::string name, Vec2 at, Vec2 size);

// A button with nothing on it yet: put its pictures and labels under FaceOf(button), which sinks when it is pressed.
GameObject& BareButton(GameObject& parent, std::string name, Vec2 at, Vec2 size);
GameObject& FaceOf(const GameObject& button);
// One picture, at its own size unless one is given.
GameObject& PictureButton(GameObject& parent, std::string name, std::string_view sprite, Vec2 at, Vec2 size = Vec2(0));
// Its label is the descendant "staticText".
GameObject& TextButton(GameObject& parent, std::string name, const Words& words, Vec2 at, Candy candy = Candy::Blue,
                       Vec2 size = kButtonSize);
GameObject& RoundButton(GameObject& parent, std::string name, std::string_view icon, Vec2 at, Candy candy = Candy::Blue,
                        float size = kRoundButtonSize);
// For a button that no panel picks out by name. The action must not outlive what it captures.
void OnClick(const GameObject& button, std::function<void()> action);

// The child "UIContent" of a dialog: the frame, with the title on a ribbon across its top edge in the label
// "captionText". Lay the content out under it, 32 pixels in from the sides and 60 from the top.
GameObject& DialogFrame(GameObject& root, Vec2 size, const Words& title);
// On the top right corner of a DialogFrame.
GameObject& CloseButton(GameObject& content, std::string name);

// A track with a bar in it; returns the bar.
Sprite& ProgressBar(GameObject& parent, std::string name, Vec2 at, float width, std::string_view bar = "bar_fill");
InputField& TextField(GameObject& parent, std::string name, const Words& placeholder, Vec2 at, float width);

}  // namespace sb::theme
