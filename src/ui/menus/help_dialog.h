#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "engine/ui/sprite.h"
#include "ui/dialogs/dialog_handler.h"

namespace sb {

// The help's pager: a row of pages that is dragged sideways and snaps to one. It hears the finger on its own collider.
class UIHelpNavigator final : public Component {
public:
    static constexpr float DRAG_SCROLLING_SPEED = 50;
    static constexpr float AUTO_SCROLLING_SPEED = 2500;
    static constexpr int TOTAL_PAGES = 5;
    static constexpr int PAGE_WIDTH = 920;
    static constexpr int PAGER_WIDTH = 40;
    static constexpr int DRAG_THRESHOLD_WIDTH = 0;

    // Page numbers, in the order they are shown.
    using PageList = std::vector<int>;

    void Awake() override;
    void Update() override;
    void OnPress(const Pointer& /*pointer*/, bool pressed) override { pressed ? Press() : Release(); }
    void OnDrag(const Pointer& pointer) override;

    // Lays out the pages of the loaded scene's mode, and goes to the first.
    void Setup();
    // Brings the dots and arrows into line with the container, which stays where it is.
    void ResetOnOpen();
    void MoveLeft() { Nudge(1); }
    void MoveRight() { Nudge(-1); }

    // Holds "Page0" to "Page4".
    Ref<GameObject> pageContainer;
    // Holds the dots "Pager0" to "Pager4".
    Ref<GameObject> pagerContainer;
    Ref<GameObject> arrowLeft;
    Ref<GameObject> arrowRight;
    // An empty list stands for the default one.
    PageList defaultHelp;
    PageList singleHelp;
    PageList onlineHelp;
    PageList multiHelp;

private:
    const PageList& ListForScene() const;
    int NumberPages() const { return static_cast<int>(currentHelp_.size()); }
    float X() const { return pageContainer->LocalPosition().x; }
    void Press();
    void Release();
    void Nudge(float shift);
    void ScrollTo(float x);
    void MarkPage(int page);

    std::array<Ref<GameObject>, TOTAL_PAGES> pages_;
    std::array<Ref<Sprite>, TOTAL_PAGES> pagers_;
    PageList currentHelp_;
    int currentPage_ = 0;
    float pressedX_ = 0;
    float finishX_ = 0;
    bool isScrolling_ = false;
};

// Rows of a help page that do not all fit: a finger drags them up and down inside their clip, and they come to rest on
// a whole row. A drag that is more sideways than upright goes on to the pager, which still turns the page.
class UIHelpRows final : public Component {
public:
    static constexpr float SNAP_SPEED = 1200;  // units a second

    void Update() override;
    void OnPress(const Pointer& pointer, bool pressed) override;
    void OnDrag(const Pointer& pointer) override;

    // Back to the first row, at once.
    void ResetOnOpen();
    // Brings so many rows more into view from below, or from above when negative.
    void ScrollRows(int count);
    bool CanScroll() const { return rows > shownRows; }

    // Slides up as the later rows come into view.
    Ref<GameObject> content;
    int rows = 0;
    int shownRows = 0;
    float rowHeight = 0;
    Ref<UIHelpNavigator> pager;
    // Each is shown while there are rows that way.
    Ref<GameObject> arrowUp;
    Ref<GameObject> arrowDown;

private:
    enum class Axis { Undecided, Rows, Pages };

    float Y() const { return content->LocalPosition().y; }
    float LastY() const { return static_cast<float>(std::max(rows - shownRows, 0)) * rowHeight; }
    // The row nearest to being the first in view when the rows are at `y`.
    int RowAt(float y) const;
    void SnapTo(int row);
    void MoveTo(float y);

    Axis axis_ = Axis::Undecided;
    float finishY_ = 0;
    bool isSnapping_ = false;
};

// The help dialog. Shown with `true`, it starts the season when it closes.
class UIHelpHandler final : public UIBaseDialogHandler {
public:
    void OnBeginShow(const std::any& parameter) override;
    void OnBeginHide(const std::any& parameter) override;
    void OnClick(GameObject& clicked) override;

    Ref<UIHelpNavigator> navigator;
    // Pages whose rows scroll, to be brought back to the top.
    std::vector<Ref<UIHelpRows>> scrollingRows;

private:
    bool startSeasonAfterClose_ = false;
};

}  // namespace sb
