/*
 * Lays out and draws the immediate-mode controls on top of ImGui, afresh in each pass. BeginPass
 * starts the ImGui frame and opens a screen-wide window with a root group, and EndPass closes what
 * is still open. In between, a control asks the layout groups for a rectangle, readies ImGui
 * through a Control object and then draws the ImGui widget there. The places it covers are
 * claimed, which is how the backend tells input for the GUI from input for the game. Windows and
 * scroll views take their content's size from an earlier frame, since this frame's is known only
 * once the content has run.
 */
#include "framework/toolkit/gui.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace sb {
namespace {

using IdKind = LayoutGroups::Kind;

constexpr float kRounding = 3;
constexpr float kScrollbarWidth = 12;
constexpr float kPixelsPerWheelStep = 48;
constexpr Vec2 kSliderSize{40, 14};
constexpr float kFieldWidth = 60;
// How far a control's background goes toward its ink.
constexpr float kHoverGlow = 0.15f;
// Also the steady background of a lit control, such as a toggle button that is on.
constexpr float kPressGlow = 0.35f;

// Scroll views handle the wheel themselves, so ImGui must not scroll the window too.
constexpr ImGuiWindowFlags kBareWindow = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoSavedSettings |
                                         ImGuiWindowFlags_NoFocusOnAppearing;
// Without the second flag a window would not count as hovered while a control is held.
constexpr ImGuiHoveredFlags kAnywhereInWindow =
    ImGuiHoveredFlags_ChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByActiveItem;

ImVec2 ToIm(Vec2 v) {
    return {v.x, v.y};
}

ImVec4 ToIm(Color c) {
    return {c.r, c.g, c.b, c.a};
}

ImRect ToIm(const GRect& rect) {
    return {rect.left, rect.top, rect.Right(), rect.Bottom()};
}

ImU32 Packed(Color color) {
    return ImGui::ColorConvertFloat4ToU32(ToIm(color));
}

// A wrap width of zero or less means no wrapping. The end of the text is passed along, so the view
// needs no terminating null.
Vec2 TextSize(std::string_view text, float wrapWidth = -1) {
    const ImVec2 size = ImGui::CalcTextSize(text.data(), text.data() + text.size(), false, wrapWidth);
    return {size.x, size.y};
}

GRect InWindow(const GRect& rect) {
    const ImVec2 origin = ImGui::GetWindowPos();
    return {origin.x + rect.left, origin.y + rect.top, rect.width, rect.height};
}

// What is scrolled or clipped out of sight must not claim input, or it would block whatever is
// really there.
GRect VisiblePart(const GRect& rect) {
    const ImRect& clip = ImGui::GetCurrentWindow()->ClipRect;
    return GRect::Intersect(rect, {clip.Min.x, clip.Min.y, clip.GetWidth(), clip.GetHeight()});
}

// Intersects with the clip already in force, so an inner area cannot draw outside the outer one.
// Each call needs its PopClipRect.
void ClipTo(const GRect& rect) {
    ImGui::PushClipRect(ToIm(rect).Min, ToIm(rect).Max, true);
}

std::string WindowName(int id) {
    return "window " + std::to_string(id);
}

// Overwrites ImGui's global style and does not put it back, so a control must call this before it
// draws rather than count on what the last one left.
void UseStyle(const GuiStyle& style, Color tint, bool lit) {
    ImGuiStyle& theirs = ImGui::GetStyle();
    const auto set = [&](std::initializer_list<ImGuiCol> slots, Color value) {
        for (const ImGuiCol slot : slots) theirs.Colors[slot] = ToIm(value * tint);
    };
    // A lit control has the pressed look in its idle and hovered states too, so hovering does not
    // change it.
    const auto glowing = [&](float glow) { return Lerp(style.background, style.ink, lit ? kPressGlow : glow); };
    set({ImGuiCol_Text, ImGuiCol_CheckMark, ImGuiCol_SliderGrab, ImGuiCol_SliderGrabActive, ImGuiCol_ScrollbarGrab,
         ImGuiCol_ScrollbarGrabHovered, ImGuiCol_ScrollbarGrabActive},
        style.ink);
    set({ImGuiCol_Button, ImGuiCol_FrameBg, ImGuiCol_ScrollbarBg}, glowing(0));
    set({ImGuiCol_ButtonHovered, ImGuiCol_FrameBgHovered}, glowing(kHoverGlow));
    set({ImGuiCol_ButtonActive, ImGuiCol_FrameBgActive}, glowing(kPressGlow));
    theirs.FramePadding = ToIm(style.padding);
}

// ImGui edits a copy of the text, and does not look at the original again while the field has the focus.
void ReplaceEditedText(ImGuiInputTextState& state, const std::string& text) {
    // UTF-8 never has fewer bytes than characters, so the byte count plus one for the terminator
    // is room enough.
    state.TextW.resize(std::max(state.TextW.Size, static_cast<int>(text.size()) + 1));
    state.CurLenW = ImTextStrFromUtf8(state.TextW.Data, state.TextW.Size, text.c_str(), nullptr);
    state.CurLenA = ImTextCountUtf8BytesFromStr(state.TextW.Data, state.TextW.Data + state.CurLenW);
    state.TextAIsValid = false;
    state.Stb.cursor = state.CurLenW;
    state.CursorFollow = true;
    // Must follow the move of the cursor, as it collapses the selection onto it. The old selection
    // could reach past the end of a shorter text.
    state.ClearSelection();
}

}  // namespace

// Readies ImGui for one widget: its place, its look, whether it is enabled, and a name that lasts between frames.
class Gui::Control {
public:
    // Must be a named local that outlives the ImGui call, since the destructor takes the ID and
    // the disabled state away again. The whole rectangle is kept for LastRect, while just its
    // visible part is claimed.
    Control(Gui& gui, const GRect& rect, const GuiStyle& style, bool lit = false) {
        gui.lastRect_ = rect;
        gui.ClaimPlace(VisiblePart(rect));
        UseStyle(style, gui.color, lit);
        ImGui::SetCursorScreenPos({rect.left, rect.top});
        ImGui::PushID(static_cast<int>(gui.groups_.NextId(IdKind::Control)));
        ImGui::BeginDisabled(!gui.enabled);
    }
    // Undoes the constructor's pushes in reverse order, as ImGui's stacks demand.
    ~Control() {
        ImGui::EndDisabled();
        ImGui::PopID();
    }
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
};

// The base class has created the ImGui context by now, so the style can be set. Get() may be
// called only while this object lives.
Gui::Gui(std::string_view fontFile) : GuiBackend(fontFile) {
    current_ = this;
    ImGuiStyle& style = ImGui::GetStyle();
    // ImGui's own minimum would enlarge small windows beyond the rectangle they were given.
    style.WindowMinSize = {1, 1};
    style.WindowPadding = {0, 0};
    style.WindowBorderSize = 0;
    style.FrameRounding = style.GrabRounding = style.ScrollbarRounding = kRounding;
}

Gui::~Gui() {
    current_ = nullptr;
}

void Gui::BeginPass() {
    GuiBackend::BeginPass();
    skin = {};
    color = kWhite;
    enabled = true;
    // The focused field sets this again when it is drawn. A wish in wantsFocus_ is kept, as it may
    // date from before the pass.
    focused_.clear();
    scrollViews_.clear();
    groups_.BeginFrame();
    const GRect screen{0, 0, kScreenSize.x, kScreenSize.y};
    // This window covers everything, so it is transparent and stays behind the others. Its place
    // is not claimed: a touch beside the controls goes on to the game.
    BeginWindow("screen", screen, kBlack.WithAlpha(0), ImGuiWindowFlags_NoBringToFrontOnFocus);
    groups_.BeginRoot(ImGui::GetCurrentWindow()->ID, screen);
}

void Gui::EndPass() {
    while (groups_.Depth() > 0) groups_.End();
    // A wish for focus lives on from pass to pass while its field is being drawn but is not yet
    // active. If no such field turned up, the wish is dropped, so it cannot seize the focus much
    // later.
    if (!std::exchange(sawWantedField_, false)) wantsFocus_.clear();
    // This closes the screen's window too.
    GuiBackend::EndPass();
}

void Gui::BeginWindow(const std::string& name, const GRect& rect, Color background, int extraFlags) {
    ImGui::SetNextWindowPos({rect.left, rect.top});
    // ImGui reads a size of zero as a request to fit the content, hence the least size of 1.
    ImGui::SetNextWindowSize({std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)});
    // Set before Begin, which draws the background.
    ImGui::GetStyle().Colors[ImGuiCol_WindowBg] = ToIm(background * color);
    ImGui::Begin(name.c_str(), nullptr, kBareWindow | extraFlags);
}

void Gui::Window(int id, const GRect& rect, const GuiStyle& style, const std::function<void()>& content) {
    const std::string name = WindowName(id);
    const LayoutGroups::Id root = ImHashStr(name.c_str());
    GRect grown = rect;
    // For a height of 100 and content that last took 140, the window is 140 high. Growth thus
    // shows one frame late.
    grown.height = std::max(rect.height, groups_.LastSize(root).y);
    BeginWindow(name, grown, style.background, 0);
    ClaimPlace(grown);
    groups_.BeginRoot(root, grown, style.padding);

    // The depth is taken with the window's root already open, so this closes the root and whatever
    // the content left open inside it, but none of the groups around the window. ImGui's own
    // stacks are evened out before End, which expects them balanced.
    const auto end = [depth = groups_.Depth()](Gui* gui) {
        while (gui->groups_.Depth() >= depth) gui->groups_.End();
        ImGui::ErrorCheckEndWindowRecover(nullptr);
        ImGui::End();
    };
    // Runs the closing steps when content() throws as well. Otherwise later controls would land in
    // this window.
    const std::unique_ptr<Gui, decltype(end)> endsWhateverHappens(this, end);
    content();
}

void Gui::BringWindowToFront(int id) {
    // A window that has never been drawn is not found, and the call does nothing.
    if (ImGuiWindow* window = ImGui::FindWindowByName(WindowName(id).c_str())) ImGui::BringWindowToDisplayFront(window);
}

bool Gui::WasWindowPressed() const {
    // HoveredId is filled in as the controls are drawn, so asking before them would count a press
    // on a control as one on the window.
    return ImGui::IsMouseClicked(ImGuiMouseButton_Left) && ImGui::IsWindowHovered(kAnywhereInWindow) &&
           ImGui::GetCurrentContext()->HoveredId == 0;
}

void Gui::BeginArea(const GRect& rect) {
    ClipTo(InWindow(rect));
    // The root works in screen coordinates, like the clip, while the caller's rectangle is
    // relative to the window.
    groups_.BeginRoot(groups_.NextId(IdKind::Root), InWindow(rect));
}

void Gui::EndArea() {
    groups_.End();
    ImGui::PopClipRect();
}

void Gui::BeginGroup(LayoutGroups::Direction direction, const GuiStyle& style, const LayoutOptions& options) {
    // The background is drawn before the group's controls, and so lies under them.
    Fill(groups_.BeginGroup(direction, options, style.padding), style.background);
}

void Gui::Fill(const GRect& rect, Color background) {
    // A transparent background claims nothing, so input between the controls of a plain group is
    // not held back. The test comes before the tint: a background faded out by `color` still
    // claims its place.
    if (background.a <= 0) return;
    ImGui::GetWindowDrawList()->AddRectFilled(ToIm(rect).Min, ToIm(rect).Max, Packed(background * color), kRounding);
    ClaimPlace(VisiblePart(rect));
}

void Gui::BeginScrollView(Vec2& position, const ScrollViewLook& look, const LayoutOptions& options) {
    const auto styleOr = [](const GuiStyle* given, const GuiStyle& usual) { return given ? *given : usual; };
    const GuiStyle background = styleOr(look.background, skin.scrollView);
    const GRect rect = groups_.Place(Vec2(0), {options.width, options.height, options.expandWidth.value_or(true),
                                               options.expandHeight.value_or(true)});
    Fill(rect, background.background);
    // Fill claims nothing for a transparent background, yet the wheel must still reach the view.
    ClaimPlace(VisiblePart(rect));

    const LayoutGroups::Id id = groups_.NextId(IdKind::Root);
    const Vec2 content = groups_.LastSize(id);
    // Each bar takes room from the other axis. In a view of 200 by 100, content of 210 by 95 needs
    // a horizontal bar; that leaves 88 in height, so a vertical one follows. Content of 195 by 120
    // needs a vertical bar first, and the 188 left in width then calls for the horizontal one.
    const bool tooTall = look.alwaysShowVertical || content.y > rect.height;
    const bool hasHorizontal = look.alwaysShowHorizontal || content.x > rect.width - (tooTall ? kScrollbarWidth : 0);
    const bool hasVertical = tooTall || (hasHorizontal && content.y > rect.height - kScrollbarWidth);
    const Vec2 viewport =
        glm::max(Vec2(rect.width, rect.height) - Vec2(hasVertical, hasHorizontal) * kScrollbarWidth, 1.0f);
    // Never smaller than the viewport, so the upper bound of the clamps below cannot fall under
    // zero.
    const Vec2 whole = glm::max(content, viewport);
    const GRect view{rect.left, rect.top, viewport.x, viewport.y};

    const Vec2 before = glm::clamp(position, Vec2(0), whole - viewport);
    Vec2 shown = before;
    if (ImGui::IsWindowHovered(kAnywhereInWindow) && ImGui::IsMouseHoveringRect(ToIm(rect).Min, ToIm(rect).Max)) {
        // ImGui counts a wheel turned up as positive, while the position grows downward, hence the
        // minus.
        const Vec2 wheel(ImGui::GetIO().MouseWheelH, -ImGui::GetIO().MouseWheel);
        shown = glm::clamp(shown + wheel * kPixelsPerWheelStep, Vec2(0), whole - viewport);
    }
    // The bars have the same two names in each scroll view, and this ID keeps them apart.
    ImGui::PushID(static_cast<int>(id));
    if (hasHorizontal) {
        shown.x = Scrollbar({view.left, view.Bottom(), view.width, kScrollbarWidth}, ImGuiAxis_X,
                            styleOr(look.horizontalScrollbar, skin.scrollbar), shown.x, viewport.x, whole.x);
    }
    if (hasVertical) {
        shown.y = Scrollbar({view.Right(), view.top, kScrollbarWidth, view.height}, ImGuiAxis_Y,
                            styleOr(look.verticalScrollbar, skin.scrollbar), shown.y, viewport.y, whole.y);
    }
    ImGui::PopID();
    // A position beyond the end is kept for now: this frame's content may reach that far.
    if (shown != before) position = shown;

    scrollViews_.push_back({&position, viewport});
    // The bars are drawn by now. From here the clip keeps the content off their strips.
    ClipTo(view);
    // Scrolling is done by moving the root: with a position of 48, the content starts 48 pixels
    // above the view's top.
    groups_.BeginRoot(id, {rect.left - shown.x, rect.top - shown.y, whole.x, whole.y}, background.padding);
}

// Ending the group yields the size the content took in this frame, and the position is held to
// that. With content of 300, a viewport of 100 and a position of 250, it comes back to 200.
// Content smaller than the viewport gives 0.
void Gui::EndScrollView() {
    const auto [position, viewport] = scrollViews_.back();
    scrollViews_.pop_back();
    *position = glm::clamp(*position, Vec2(0), glm::max(groups_.End() - viewport, 0.0f));
    ImGui::PopClipRect();
}

float Gui::Scrollbar(const GRect& rect, int axis, const GuiStyle& style, float position, float seen, float whole) {
    UseStyle(style, color, false);
    const ImGuiID id = ImGui::GetID(axis == ImGuiAxis_X ? "across" : "down");
    // ImGui lets go of an active ID that is not seen during a frame, which would break off a drag.
    ImGui::KeepAliveID(id);
    auto dragged = static_cast<ImS64>(position);
    ImGui::BeginDisabled(!enabled);
    const bool isHeld = ImGui::ScrollbarEx(ToIm(rect), id, static_cast<ImGuiAxis>(axis), &dragged,
                                           static_cast<ImS64>(seen), static_cast<ImS64>(whole), 0);
    ImGui::EndDisabled();
    // The bar works in whole pixels, so its value is used only during a drag. Otherwise a position
    // of 10.6 would turn into 10 just by being drawn.
    return isHeld ? static_cast<float>(dragged) : position;
}

void Gui::Label(std::string_view text, const LayoutOptions& options) {
    const GuiStyle& style = skin.label;
    const bool wraps = options.expandWidth.value_or(false);
    // At least 1, because 0 would switch the wrapping off.
    const float wrapWidth = wraps ? std::max(groups_.InnerWidth() - 2 * style.padding.x, 1.0f) : 0;
    const Vec2 size = TextSize(text, wrapWidth) + 2.0f * style.padding;
    // A wrapping label asks for no width of its own and takes what the group gives. Its height
    // already allows for the wrapped lines.
    lastRect_ = groups_.Place({wraps ? 0 : size.x, size.y}, options);
    Fill(lastRect_, style.background);
    // The text goes straight to the draw list, past ImGui's disabled state, so the dimming is done
    // by hand.
    const Color ink = (style.ink * color).Faded(enabled ? 1 : ImGui::GetStyle().DisabledAlpha);
    ImGui::GetWindowDrawList()->AddText(nullptr, 0, ToIm(Vec2(lastRect_.left, lastRect_.top) + style.padding),
                                        Packed(ink), text.data(), text.data() + text.size(), wrapWidth);
}

void Gui::TextArea(std::string text, const GuiStyle& style, const LayoutOptions& options) {
    // With a line to spare, so that it never scrolls by itself.
    const Vec2 size = TextSize(text) + 2.0f * (style.padding + ImGui::GetFontSize());
    const GRect rect = groups_.Place(size, options);
    const Control control(*this, rect, style);
    ImGui::InputTextMultiline("##area", &text, {rect.width, rect.height}, ImGuiInputTextFlags_ReadOnly);
}

void Gui::TextField(const std::string& name, std::string& text, const LayoutOptions& options) {
    const GuiStyle& style = skin.textField;
    // With the default skin the field asks for 72 pixels in width: 60, and 6 of padding on either
    // side.
    const GRect rect = groups_.Place(Vec2(kFieldWidth, ImGui::GetFontSize()) + 2.0f * style.padding, options);
    const Control control(*this, rect, style);

    // The field goes by its name alone, so that it keeps the focus when the layout round it changes.
    ImGui::PushOverrideID(ImGui::GetCurrentWindow()->ID);
    const std::string label = "##" + name;
    // The same ID that InputText will work out below, as both are made under the same pushed ID.
    const ImGuiID id = ImGui::GetID(label.c_str());
    if (ImGui::GetActiveID() == id) {
        // The text differs from what the field last handed back, so the caller has changed it and
        // ImGui's copy is out of date.
        if (text != editedText_) ReplaceEditedText(*ImGui::GetInputTextState(id), text);
        if (wantsFocus_ == name) wantsFocus_.clear();
    } else if (wantsFocus_ == name) {
        // Acts on the next widget, so no other may come between this and InputText.
        ImGui::SetKeyboardFocusHere();
        sawWantedField_ = true;
        ClaimKeys();
    }
    ImGui::SetNextItemWidth(rect.width);
    ImGui::InputText(label.c_str(), &text);
    ImGui::PopID();

    // Asked again after InputText, which may have just gained or lost the focus.
    if (ImGui::GetActiveID() != id) return;
    focused_ = name;
    editedText_ = text;
    ClaimKeys();
}

void Gui::FocusControl(std::string name) {
    // Just noted here; TextField acts on it when it meets the name.
    wantsFocus_ = std::move(name);
    if (wantsFocus_.empty()) ImGui::ClearActiveID();
}

bool Gui::ButtonAt(const GRect& rect, const std::string& text, const GuiStyle& style, bool lit) {
    const Control control(*this, rect, style, lit);
    // Without padding, a text that barely fits is still in the middle.
    ImGui::GetStyle().FramePadding = {0, 0};
    // ImGui makes the ID from what follows ###, so a caption that changes during a press does not
    // lose the press.
    return ImGui::Button((text + "###button").c_str(), {rect.width, rect.height});
}

bool Gui::Button(const std::string& text, const LayoutOptions& options) {
    return ToggleButton(false, text, skin.button, options);
}

bool Gui::Button(const GRect& rect, const std::string& text) {
    return ButtonAt(InWindow(rect), text, skin.button, false);
}

bool Gui::ToggleButton(bool on, const std::string& text, const GuiStyle& style, const LayoutOptions& options) {
    // A press flips the state: with `on` true, no press gives true and a press gives false. With
    // `on` false the result is simply whether it was pressed, which Button relies on.
    return ButtonAt(groups_.Place(TextSize(text) + 2.0f * style.padding, options), text, style, on) != on;
}

bool Gui::Toggle(bool on, const std::string& text) {
    // The side of the square that Checkbox draws: the font's height and the padding above and
    // below.
    const float box = ImGui::GetFontSize() + 2 * skin.toggle.padding.y;
    const Vec2 size(box + ImGui::GetStyle().ItemInnerSpacing.x + TextSize(text).x, box);
    const Control control(*this, groups_.Place(size), skin.toggle);
    ImGui::Checkbox((text + "###toggle").c_str(), &on);
    return on;
}

int Gui::SelectionGrid(int selected, std::span<const std::string> texts, int columns, const LayoutOptions& options) {
    const auto count = static_cast<int>(texts.size());
    // Also keeps the divisions below from dividing by zero.
    if (count == 0 || columns <= 0) return selected;
    // The rows are rounded up: 7 texts in 3 columns give (7 + 2) / 3 = 3 rows.
    const Vec2 cells(columns, (count + columns - 1) / columns);
    const float gap = LayoutGroups::kSpacing;
    const float height = cells.y * (ImGui::GetFontSize() + 2 * skin.button.padding.y + gap) - gap;
    // A height too small for the rows gives way.
    const GRect grid = groups_.Place(Vec2(0), {options.width, std::max(options.height.value_or(0), height), true});
    // One gap is added before dividing, since the last cell has none after it. With a gap of 4, a
    // width of 308 and 3 columns, the step is 104 and the buttons are 100 wide, the last ending at
    // 308.
    const Vec2 step = (Vec2(grid.width, grid.height) + gap) / cells;

    int picked = selected;
    // Goes on after a press, as the remaining buttons must still be drawn. A `selected` outside
    // the range lights none of them.
    for (int i = 0; i < count; ++i) {
        const Vec2 corner = Vec2(grid.left, grid.top) + step * Vec2(i % columns, i / columns);
        if (ButtonAt({corner.x, corner.y, step.x - gap, step.y - gap}, texts[i], skin.button, i == selected))
            picked = i;
    }
    return picked;
}

float Gui::HorizontalSlider(float value, float least, float most) {
    const GRect rect = groups_.Place(kSliderSize, {.expandWidth = true});
    const Control control(*this, rect, skin.slider);
    ImGui::SetNextItemWidth(rect.width);
    // The empty format hides the number, and NoInput keeps ImGui from turning the slider into a
    // text field.
    ImGui::SliderFloat("##slider", &value, least, most, "", ImGuiSliderFlags_NoInput);
    return value;
}

void Gui::DrawLines(std::span<const Vec2> points, Color tint) {
    // This list lies under all ImGui windows. The points are joined in their order into one open
    // line.
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    for (const Vec2 point : points) list.PathLineTo(ToIm(point));
    list.PathStroke(Packed(tint * color));
}

void Gui::DrawDisc(Vec2 centre, float radius, Color tint) {
    ImGui::GetBackgroundDrawList()->AddCircleFilled(ToIm(centre), radius, Packed(tint * color));
}

}  // namespace sb
