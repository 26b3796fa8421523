/*
 * Ties each opening call on the Gui to its closing call through the lifetime of a local object. A
 * derived scope hands the closing call to Scope, which keeps it and runs it on the shared Gui at
 * Dispose or destruction. Since all scopes act on that one Gui, they must end in the reverse order
 * of their making, as locals in a block do; an early Dispose has to keep to that order too.
 */
#pragma once

#include <utility>

#include "framework/toolkit/gui.h"

// Scopes for OnGUI. Making one opens a group or changes a state of the GUI; its end, or an earlier Dispose, undoes
// that.
//
//     const Layout::Horizontal row;
//     const Layout::AlignToCenter centred;
//     Gui::Get().Label("Paused");
namespace sb::DUvavaveza::Layout {

// Closes exactly once.
class [[nodiscard]] Scope {
public:
    // With copying deleted there is no implicit move either, so a scope stays where it was made. A
    // function can still return one by building it in its return statement, as ScrollView does.
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    void Dispose() {
        // The flag is set before the call, so that a Dispose reached from within close_ does
        // nothing.
        if (!std::exchange(disposed_, true)) close_(Gui::Get());
    }

protected:
    // Pointers to members of Gui fit here as well as lambdas: std::function calls them on the Gui
    // it is given.
    explicit Scope(std::function<void(Gui&)> close) : close_(std::move(close)) {}
    // Protected, so a scope cannot be deleted through a Scope pointer, which would need a virtual
    // destructor.
    ~Scope() { Dispose(); }

private:
    std::function<void(Gui&)> close_;
    bool disposed_ = false;
};

class Area final : public Scope {
public:
    explicit Area(const GRect& rect) : Scope(&Gui::EndArea) { Gui::Get().BeginArea(rect); }
};

template <LayoutGroups::Direction kDirection>
class Group final : public Scope {
public:
    Group() : Group(LayoutOptions{}) {}
    explicit Group(const LayoutOptions& options) : Group(GuiStyle{}, options) {}
    Group(const GuiStyle& style, const LayoutOptions& options) : Scope(&Gui::EndGroup) {
        Gui::Get().BeginGroup(kDirection, style, options);
    }
};

using Horizontal = Group<LayoutGroups::Direction::Horizontal>;
using Vertical = Group<LayoutGroups::Direction::Vertical>;

// Puts one flexible space before the content and one after it, so that both sides push alike. It
// must end before the group round it does, or the second space lands elsewhere.
class AlignToCenter final : public Scope {
public:
    AlignToCenter() : Scope(&Gui::FlexibleSpace) { Gui::Get().FlexibleSpace(); }
};

// The position follows the user's scrolling, and must outlast the scope.
class Scroll final : public Scope {
public:
    static Scroll ScrollView(Vec2& scrollPosition, const LayoutOptions& options = {}) {
        return {scrollPosition, {}, options};
    }
    static Scroll ScrollView(Vec2& scrollPosition, const GuiStyle& style) {
        // The look holds only the address of the style; its other members keep their defaults.
        return {scrollPosition, {.background = &style}, {}};
    }
    static Scroll ScrollView(Vec2& scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                             const LayoutOptions& options = {}) {
        return {scrollPosition, {alwaysShowHorizontal, alwaysShowVertical}, options};
    }
    static Scroll ScrollView(Vec2& scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                             const GuiStyle& horizontalScrollbar, const GuiStyle& verticalScrollbar,
                             const LayoutOptions& options = {}) {
        return ScrollView(scrollPosition, alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar,
                          verticalScrollbar, Gui::Get().skin.scrollView, options);
    }
    static Scroll ScrollView(Vec2& scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                             const GuiStyle& horizontalScrollbar, const GuiStyle& verticalScrollbar,
                             const GuiStyle& background, const LayoutOptions& options = {}) {
        return {scrollPosition,
                {alwaysShowHorizontal, alwaysShowVertical, &horizontalScrollbar, &verticalScrollbar, &background},
                options};
    }

private:
    // Not explicit, because the ScrollView functions return a braced list that builds the scope in
    // place.
    Scroll(Vec2& position, const ScrollViewLook& look, const LayoutOptions& options) : Scope(&Gui::EndScrollView) {
        Gui::Get().BeginScrollView(position, look, options);
    }
};

class SetColor final : public Scope {
public:
    explicit SetColor(Color color)
        : Scope([before = std::exchange(Gui::Get().color, color)](Gui& gui) { gui.color = before; }) {}
};

// Sets the flag outright and does not combine it with the outer one: true within a false scope
// enables the GUI again until the inner scope ends.
class GUIEnabled final : public Scope {
public:
    explicit GUIEnabled(bool enabled)
        : Scope([before = std::exchange(Gui::Get().enabled, enabled)](Gui& gui) { gui.enabled = before; }) {}
};

}  // namespace sb::DUvavaveza::Layout
