#pragma once

#include <functional>
#include <span>

#include "framework/toolkit/gui_backend.h"
#include "framework/toolkit/layout_groups.h"

namespace sb {

struct GuiStyle {
    Color background = kBlack.WithAlpha(0);
    // Text, marks and handles.
    Color ink = kWhite;
    Vec2 padding{0};
};

struct GuiSkin {
    GuiStyle box{kBlack, kWhite, {4, 4}};
    GuiStyle label;
    GuiStyle button{Color::Hex(0x1F4F7A), kWhite, {10, 3}};
    GuiStyle toggle{Color::Hex(0x1F4F7A), kWhite, {1, 1}};
    GuiStyle textField{Color::Hex(0x16293D), kWhite, {6, 3}};
    GuiStyle slider{Color::Hex(0x16293D), Color::Hex(0x6FB4E8)};
    GuiStyle scrollView;
    GuiStyle scrollbar{Color::Hex(0x16293D), Color::Hex(0x4A7FAD)};
};

// A style that is not given is the skin's.
struct ScrollViewLook {
    bool alwaysShowHorizontal = false;
    bool alwaysShowVertical = false;
    const GuiStyle* horizontalScrollbar = nullptr;
    const GuiStyle* verticalScrollbar = nullptr;
    const GuiStyle* background = nullptr;
};

// The developer GUI's controls, for use in OnGUI. Each is laid out in the open group; open groups with the scopes of
// layout.h, which close them whatever happens. Each pass starts with the default skin, in white, enabled.
class Gui final : public GuiBackend {
public:
    explicit Gui(std::string_view fontFile);
    ~Gui() override;

    static Gui& Get() { return *current_; }

    void BeginPass() override;
    void EndPass() override;

    // It grows downward when its content needs more room.
    void Window(int id, const GRect& rect, const GuiStyle& style, const std::function<void()>& content);
    void BringWindowToFront(int id);
    // In a window, after its controls: whether the pointer has just gone down on it, and on none of them.
    bool WasWindowPressed() const;

    // The rectangle is within the present window.
    void BeginArea(const GRect& rect);
    void EndArea();
    void BeginGroup(LayoutGroups::Direction direction, const GuiStyle& style, const LayoutOptions& options);
    void EndGroup() { groups_.End(); }
    // The position follows the wheel and the bars. It must last until the end, which keeps it within the content.
    void BeginScrollView(Vec2& position, const ScrollViewLook& look, const LayoutOptions& options);
    void EndScrollView();
    void Space(float pixels) { groups_.Space(pixels); }
    void FlexibleSpace() { groups_.FlexibleSpace(); }

    // With `expandWidth` it wraps to the group's width.
    void Label(std::string_view text, const LayoutOptions& options = {});
    // A text that can be selected but not changed.
    void TextArea(std::string text, const GuiStyle& style, const LayoutOptions& options = {});
    void TextField(const std::string& name, std::string& text, const LayoutOptions& options = {});
    bool Button(const std::string& text, const LayoutOptions& options = {});
    // At a place of its own within the present window, outside the layout.
    bool Button(const GRect& rect, const std::string& text);
    // These return the new value.
    bool Toggle(bool on, const std::string& text);
    bool ToggleButton(bool on, const std::string& text, const GuiStyle& style, const LayoutOptions& options = {});
    int SelectionGrid(int selected, std::span<const std::string> texts, int columns, const LayoutOptions& options = {});
    float HorizontalSlider(float value, float least, float most);

    // Where the last control went.
    const GRect& LastRect() const { return lastRect_; }
    // The name of the text field that has the focus, once it has been drawn in this pass.
    const std::string& FocusedControl() const { return focused_; }
    // The field must be drawn by the end of this frame's pass. An empty name takes the focus from whichever has it.
    void FocusControl(std::string name);

    // Marks over the game and under the controls.
    void DrawLines(std::span<const Vec2> points, Color tint);
    void DrawDisc(Vec2 centre, float radius, Color tint);

    GuiSkin skin;
    // Tints all that is drawn.
    Color color = kWhite;
    // A control that is not enabled is dim and deaf.
    bool enabled = true;

private:
    class Control;

    struct ScrollView {
        Vec2* position;
        Vec2 viewport;
    };

    void BeginWindow(const std::string& name, const GRect& rect, Color background, int extraFlags);
    void Fill(const GRect& rect, Color background);
    bool ButtonAt(const GRect& rect, const std::string& text, const GuiStyle& style, bool lit);
    float Scrollbar(const GRect& rect, int axis, const GuiStyle& style, float position, float seen, float whole);

    static inline Gui* current_ = nullptr;

    LayoutGroups groups_;
    std::vector<ScrollView> scrollViews_;
    GRect lastRect_;
    std::string focused_;
    std::string wantsFocus_;
    bool sawWantedField_ = false;
    // What the focused field last gave its caller, to tell when the caller has changed it.
    std::string editedText_;
};

}  // namespace sb
