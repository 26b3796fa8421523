/*
 * Drives the help dialog: pages that are dragged sideways, and rows inside a page that are dragged
 * up and down. Showing the dialog lays out the pages for the current player mode, then returns the
 * scrolling rows to their tops. A release or an arrow only sets a target, and Update walks the
 * container there frame by frame. The rows pass every press and all sideways drags on to the
 * pager, so one gesture can reach both.
 */
#include "ui/menus/help_dialog.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/pointer_router.h"
#include "engine/physics/collider.h"
#include "gameplay/seasons/season_manager.h"
#include "shell/system.h"
#include "ui/dialogs/gui_manager.h"

namespace sb {

void UIHelpNavigator::Awake() {
    for (std::size_t page = 0; page < pages_.size(); ++page) {
        pages_[page] = pageContainer->FindChild("Page" + std::to_string(page));
        if (const GameObject* dot = pagerContainer->FindChild("Pager" + std::to_string(page))) {
            pagers_[page] = dot->GetInChildren<Sprite>(Inactive::Include);
        }
    }
}

namespace {

// A frame's step from `from` toward `to`, at `speed` units a second, which stops on `to`.
float StepToward(float from, float to, float speed) {
    // The clamp yields `to` itself once it is within a step, so callers can test for arrival with
    // plain equality. At 2500 units a second and a 0.02 s frame, 0 towards -920 gives -50, and
    // -900 gives exactly -920.
    const float step = speed * Time::DeltaTime();
    return std::clamp(to, from - step, from + step);
}

}  // namespace

void UIHelpNavigator::Update() {
    if (!isScrolling_) return;
    const float x = StepToward(X(), finishX_, AUTO_SCROLLING_SPEED);
    isScrolling_ = x != finishX_;
    ScrollTo(x);
}

void UIHelpNavigator::OnDrag(const Pointer& pointer) {
    if (currentHelp_.empty()) return;
    // The container moves left as the pages advance, so three pages allow x from -1840 to 0.
    const auto lastPageX = static_cast<float>(PAGE_WIDTH - PAGE_WIDTH * NumberPages());
    ScrollTo(std::clamp(X() + pointer.delta.x * DRAG_SCROLLING_SPEED * Time::DeltaTime(), lastPageX, 0.0f));
}

void UIHelpNavigator::Setup() {
    const PageList& list = ListForScene();
    currentHelp_ = list.empty() ? defaultHelp : list;
    if (currentHelp_.empty()) return;
    if (Collider* collider = Object().Get<Collider>()) collider->SetEnabled(true);

    for (int page = 0; page < TOTAL_PAGES; ++page) {
        // A page that is not in the list gets the list's size as its place, which fails the test
        // in `layOut` and hides page and dot. With the list {2, 0}, page 0 lies at x 920 and page
        // 1 is hidden.
        const auto place = std::ranges::find(currentHelp_, page) - currentHelp_.begin();
        const auto layOut = [&](GameObject& object, int pitch) {
            object.SetActive(place < NumberPages());
            object.SetLocalPosition({place * pitch, 0, 0});
        };
        layOut(*pages_[static_cast<std::size_t>(page)], PAGE_WIDTH);
        layOut(*pagerContainer->FindChild("Pager" + std::to_string(page)), PAGER_WIDTH);
    }
    pagerContainer->SetLocalPosition({-PAGER_WIDTH / 2 * NumberPages(), pagerContainer->LocalPosition().y, 0});
    pageContainer->SetLocalPosition(Vec3(0));
    isScrolling_ = false;
    ResetOnOpen();
}

void UIHelpNavigator::ResetOnOpen() {
    // ScrollTo redraws the dots only when the page changes, so they are marked here first: the
    // list may be new while the current page is already 0.
    MarkPage(0);
    ScrollTo(X());
}

const UIHelpNavigator::PageList& UIHelpNavigator::ListForScene() const {
    switch (KySystem::GetCurrentPlayerMode()) {
        case KyPlayerMode::Single: return singleHelp;
        case KyPlayerMode::Online: return onlineHelp;
        case KyPlayerMode::Multi: return multiHelp;
        case KyPlayerMode::None: break;
    }
    return defaultHelp;
}

void UIHelpNavigator::Press() {
    pressedX_ = X();
}

// The least pull towards the later pages goes on to the next; any other release settles on the page at the left edge.
void UIHelpNavigator::Release() {
    const int scrolled = static_cast<int>(-X());
    int page = scrolled / PAGE_WIDTH;
    // Pressed at -920 and let go at -1000, the remainder is 80 and page 1 gives way to page 2. Let
    // go at -900, the division alone has already given page 0.
    if (X() < pressedX_ && scrolled % PAGE_WIDTH >= DRAG_THRESHOLD_WIDTH) page = std::min(page + 1, NumberPages() - 1);
    finishX_ = static_cast<float>(-PAGE_WIDTH * page);
    isScrolling_ = true;
}

void UIHelpNavigator::Nudge(float shift) {
    // Press must come first, as Release compares with the place it records. From -920, a shift of
    // -1 then settles on page 2 and a shift of 1 on page 0.
    Press();
    pageContainer->SetLocalPosition(pageContainer->LocalPosition() + kRight * shift);
    Release();
}

void UIHelpNavigator::ScrollTo(float x) {
    const Vec3 at = pageContainer->LocalPosition();
    pageContainer->SetLocalPosition({x, at.y, at.z});
    if (const int page = static_cast<int>(-x) / PAGE_WIDTH; page != currentPage_) MarkPage(page);
    arrowLeft->SetActive(currentPage_ > 0);
    arrowRight->SetActive(currentPage_ < NumberPages() - 1);
}

void UIHelpNavigator::MarkPage(int page) {
    currentPage_ = page;
    int place = 0;
    for (const int shown : currentHelp_) {
        const char* sprite = place++ == page ? "multi_tutorial_map_on" : "multi_tutorial_map_off";
        // Dots are found by page number but lit by place: with the list {2, 0}, place 1 lights
        // "Pager0".
        pagers_.at(static_cast<std::size_t>(shown))->SetSprite(sprite);
    }
}

void UIHelpRows::Update() {
    if (!isSnapping_) return;
    const float y = StepToward(Y(), finishY_, SNAP_SPEED);
    isSnapping_ = y != finishY_;
    MoveTo(y);
}

void UIHelpRows::OnPress(const Pointer& pointer, bool pressed) {
    if (pressed) {
        axis_ = CanScroll() ? Axis::Undecided : Axis::Pages;
        isSnapping_ = false;
    } else if (axis_ == Axis::Rows) {
        SnapTo(RowAt(Y()));
    }
    // Told of every press, the pager settles back on its page after a drag that it never saw.
    if (pager) pager->OnPress(pointer, pressed);
}

void UIHelpRows::OnDrag(const Pointer& pointer) {
    if (axis_ == Axis::Undecided) {
        const Vec2 pulled = pointer.position - pointer.pressedAt;
        if (pulled == Vec2(0)) return;
        // The first movement settles the axis for the rest of the press; an exact diagonal goes to
        // the pages.
        axis_ = std::abs(pulled.y) > std::abs(pulled.x) ? Axis::Rows : Axis::Pages;
    }
    if (axis_ == Axis::Pages) {
        if (pager) pager->OnDrag(pointer);
        return;
    }
    MoveTo(std::clamp(Y() + pointer.delta.y, 0.0f, LastY()));
}

void UIHelpRows::ResetOnOpen() {
    isSnapping_ = false;
    axis_ = Axis::Undecided;
    MoveTo(0);
}

void UIHelpRows::ScrollRows(int count) {
    // Counting from the target during a snap lets quick calls add up: with rows 100 high, a second
    // call at y 30 aims for 200, not 100.
    SnapTo(RowAt(isSnapping_ ? finishY_ : Y()) + count);
}

int UIHelpRows::RowAt(float y) const {
    return rowHeight > 0 ? static_cast<int>(std::lround(y / rowHeight)) : 0;
}

void UIHelpRows::SnapTo(int row) {
    finishY_ = std::clamp(static_cast<float>(row) * rowHeight, 0.0f, LastY());
    isSnapping_ = true;
}

void UIHelpRows::MoveTo(float y) {
    const Vec3 at = content->LocalPosition();
    content->SetLocalPosition({at.x, y, at.z});
    if (arrowUp) arrowUp->SetActive(CanScroll() && y > 0);
    if (arrowDown) arrowDown->SetActive(CanScroll() && y < LastY());
}

void UIHelpHandler::OnBeginShow(const std::any& parameter) {
    // No parameter counts as false; one of another type than bool makes the cast throw.
    startSeasonAfterClose_ = parameter.has_value() && std::any_cast<bool>(parameter);
    navigator->Setup();
    for (const Ref<UIHelpRows>& rows : scrollingRows) {
        if (rows) rows->ResetOnOpen();
    }
}

void UIHelpHandler::OnBeginHide(const std::any& /*parameter*/) {
    // Runs on every hide, not just the close button's, and goes by the flag of the latest show.
    if (startSeasonAfterClose_) KyFishSeasonManager::Instance().StartSeason();
}

void UIHelpHandler::OnClick(GameObject& clicked) {
    if (clicked.Name() == "BtnClose") GuiManager::HidePanel(GuiManager::Instance().guiHelp);
}

}  // namespace sb
