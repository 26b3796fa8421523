/*
 * Draws the console and keeps what it shows: messages by group, watch variables and the lines
 * typed so far. Show slides the window with a tween that goes through SetWindowSize, and OnGUI
 * draws it wherever a slide or a drag has put it. Keys released in the input field go through
 * HandleKey to Submit, which runs the line and hands the answer to LogMessage, so that a later
 * draw of its group shows it. No lock guards this state, so other threads have to pass their lines
 * to the main one first.
 */
#include "devconsole/console_window.h"

#include <algorithm>
#include <cmath>

#include "devconsole/command_line.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "framework/parse.h"
#include "framework/toolkit/layout.h"

namespace sb {
namespace {

namespace ConsoleCommands = DUvavaveza::ConsoleCommands;
namespace Layout = DUvavaveza::Layout;

constexpr int kMainWindowId = -1111;
constexpr int kOptionWindowId = -1112;
constexpr const char* kInputField = "input_field";

constexpr float kSlideSeconds = 1;
constexpr float kScrollToEnd = 50000;
// The views show only in a window this much taller than the compact one.
constexpr float kLeastViewHeight = 30;
constexpr int kGroupColumns = 4;
constexpr float kGroupPickerHeight = 30;
constexpr float kOptionButtonWidth = 24;
constexpr float kOptionIndent = 10;
constexpr float kWatchMargin = 2;
constexpr float kLeastOpacity = 0.2f;

constexpr Color kWarningColor{1, 0.9215686f, 0.01568628f, 1};
constexpr Color kCommandColor{1, 0, 1, 1};
constexpr Color kSystemColor{0, 1, 0, 1};

// It answers over IPv4 alone, as the address is taken from after the first colon.
constexpr const char* kIpEchoPage = "http://ipv4.icanhazip.com/";

constexpr const char* kHelp =
    "\n"
    "------------- Console Help ------------- \n"
    "CTRL + LeftMouse to resize the console\n"
    "Useful commands:\n"
    "- close: close this console\n"
    "- clear: clear this console content\n"
    "- help or ?: display a list of available commands\n"
    "------------- Console Help -------------";

GRect Lerp(const GRect& from, const GRect& to, float t) {
    return {std::lerp(from.left, to.left, t), std::lerp(from.top, to.top, t), std::lerp(from.width, to.width, t),
            std::lerp(from.height, to.height, t)};
}

std::string LogLine(const ConsoleWindow::Message& message) {
    // In the order of MessageTypes, whose value is the index. An Error that says "no" becomes ">>
    // [error]no[/error]".
    constexpr std::array kTags = {"", "error", "warning", "command", "system"};
    const std::string tag = message.useCustomColor ? "customColor(" + TextForm(message.displayColor) + ")"
                                                   : kTags.at(static_cast<std::size_t>(message.messageType));
    return tag.empty() ? fmt::format(">> {}\n", message.message)
                       : fmt::format(">> [{0}]{1}[/{0}]\n", tag, message.message);
}

}  // namespace

void ConsoleWindow::Awake() {
    AddMessage({.message = "Welcome to Debug Console.", .messageType = MessageTypes::System});
    Object().KeepAcrossScenes();
}

void ConsoleWindow::Show(ShowMode mode) {
    // The tween test also covers hiding, when showMode keeps its old value until the slide is
    // over.
    if (mode == showMode || Tween::IsAnyRunning(Object())) return;
    const float half = std::trunc(kScreenSize.y / 2);
    // Starts each opening from half the screen's height just above the top edge, whatever size a
    // drag left before the window was hidden. It has to come before windowRect_ is copied below as
    // the start of the slide.
    if (showMode == ShowMode::Hide) SetWindowSize({0, -half, kScreenSize.x, half});

    GRect target{0, 0, kScreenSize.x, mode == ShowMode::Compact ? minWindowSize.y : half};
    // Hiding moves the window up by its own height and keeps its size: one 300 high goes from top
    // 0 to top -300.
    if (mode == ShowMode::Hide) target = {windowRect_.left, -windowRect_.height, windowRect_.width, windowRect_.height};
    const auto step = [this, from = windowRect_, target](double t) {
        SetWindowSize(Lerp(from, target, static_cast<float>(t)));
    };
    Tween& slide = Tween::Value(*this, 0, 1, kSlideSeconds, step).Eased(Ease::OutExpo).InRealTime();
    if (mode == ShowMode::Hide) {
        // OnGUI draws nothing in the Hide mode, so that mode is set at the end of the slide, while
        // the others are set at its start. Otherwise the window would vanish before it slid out,
        // or slide in unseen.
        slide.OnComplete([this] { OnHideComplete(); });
    } else {
        showMode = mode;
    }
    if (Engine::Get().developerGui) Gui::Get().FocusControl(mode == ShowMode::Hide ? "" : kInputField);
}

// A window open in the other mode changes to the wanted one instead of closing: from Compact, a
// call with false leads to Full.
void ConsoleWindow::ToogleShow(bool compactMode) {
    const ShowMode wanted = compactMode ? ShowMode::Compact : ShowMode::Full;
    Show(showMode == wanted ? ShowMode::Hide : wanted);
}

void ConsoleWindow::LogMessage(std::string text, std::string group, MessageTypes messageType) {
    LogMessage(std::move(text), std::move(group), messageType, kWhite, false);
}

void ConsoleWindow::LogMessage(std::string text, std::string group, Color displayColor) {
    LogMessage(std::move(text), std::move(group), MessageTypes::Normal, displayColor, true);
}

void ConsoleWindow::LogMessage(std::string text, std::string group, MessageTypes messageType, Color displayColor,
                               bool useCustomColor) {
    if (group.empty()) group = DEFAULT;
    Message message{.group = group, .message = std::move(text), .messageType = messageType};
    if (useCustomColor) {
        message.displayColor = displayColor;
        message.useCustomColor = true;
    }
    AddMessage(std::move(message));
    CheckMessageLimit(group);
    logScrollPos_.y = kScrollToEnd;
}

void ConsoleWindow::AddMessage(Message message) {
    const auto [entry, isNew] = messages_.try_emplace(message.group);
    entry->second.push_back(std::move(message));
    if (!isNew) return;
    groupNames_.clear();
    for (const auto& [name, list] : messages_) groupNames_.push_back(name);
}

// Called after each logged message, so taking one away holds a steady limit: with 20, the 21st
// message pushes out the first. A negative limit counts as 0, which leaves the group empty.
void ConsoleWindow::CheckMessageLimit(const std::string& group) {
    if (std::ssize(Messages(group)) <= std::max(histotySize, 0)) return;
    std::vector<Message>& list = messages_.at(group);
    list.erase(list.begin());
}

void ConsoleWindow::ClearLog(const std::string& group) {
    if (group.empty()) {
        messages_.clear();
    } else if (const auto found = messages_.find(group); found != messages_.end()) {
        found->second.clear();
    }
}

// The span looks into the stored vector, so adding to the group or clearing it can leave the span
// dangling. Take it anew rather than keep it. An unknown group gives an empty span.
std::span<const ConsoleWindow::Message> ConsoleWindow::Messages(const std::string& group) const {
    const auto found = messages_.find(group);
    return found == messages_.end() ? std::span<const Message>() : found->second;
}

std::span<const ConsoleWindow::Message> ConsoleWindow::ShownMessages() const {
    if (groupNames_.empty()) return Messages(DEFAULT);
    return Messages(groupNames_[std::clamp<std::ptrdiff_t>(currentGroupIdx, 0, std::ssize(groupNames_) - 1)]);
}

void ConsoleWindow::RegisterWatchVar(const std::string& name, WatchVar& watchVar) {
    Instance().AddWatchVarToTable(name, watchVar);
}

void ConsoleWindow::AddWatchVarToTable(const std::string& name, WatchVar& watchVar) {
    // FindWatchVar gives null for a name whose variable has gone as well as for an unknown one, so
    // such a name can be taken again, and its old entry is overwritten.
    if (FindWatchVar(name)) throw std::invalid_argument("there is a watch variable \"" + name + "\" already");
    watchVarTable_[name] = watchVar;
}

const WatchVar* ConsoleWindow::FindWatchVar(const std::string& name) const {
    const auto found = watchVarTable_.find(name);
    return found == watchVarTable_.end() ? nullptr : found->second.Get();
}

Routine ConsoleWindow::RequestMyIP() {
    // Shared with the callback, so that the place it writes to exists even if this routine has
    // ended first. The optional tells "no answer yet" from an answer; a failed request stores a
    // string as well, or the wait below would not end.
    const auto answer = std::make_shared<std::optional<std::string>>();
    Engine::Get().http.Send(*this, {.url = kIpEchoPage}, [answer](const HttpResponse& response) {
        *answer = response.Succeeded() ? response.body : "";
    });
    while (!*answer) co_await NextFrame();

    const std::string_view text = **answer;
    const std::size_t colon = text.find(':');
    ipAddress = Trim(colon == std::string_view::npos ? text : text.substr(colon + 1), ConsoleCommands::kBlanks);
    Log::Info("My IP = {}", ipAddress);
}

void ConsoleWindow::OnGUI() {
    Gui& gui = Gui::Get();
    gui.skin = guiSkin;
    const Layout::SetColor translucent(kWhite.WithAlpha(bgTranparent));
    if (showMode == ShowMode::Hide) return;

    gui.Window(kMainWindowId, windowRect_, gui.skin.box, [&] { DrawMainWindow(gui); });
    gui.BringWindowToFront(kMainWindowId);
    // Takes over the height that a drag set in DrawMainWindow. SetWindowSize writes both
    // rectangles, or this copy would undo each step of a slide.
    windowRect_ = resizingRect_;
    if (!showOptionDialog) return;
    gui.Window(kOptionWindowId, optWindowRect, gui.skin.box, [&] { DrawOptionWindow(gui); });
    gui.BringWindowToFront(kOptionWindowId);
}

void ConsoleWindow::DrawMainWindow(Gui& gui) {
    const Layout::Vertical column;
    if (windowRect_.height > minWindowSize.y + kLeastViewHeight) {
        DrawContent(gui);
    } else {
        gui.FlexibleSpace();
    }
    // The inner max keeps the upper bound from falling to -1 when there are no groups, as
    // std::clamp needs its bounds in order.
    currentGroupIdx = std::clamp(currentGroupIdx, 0, std::max(static_cast<int>(groupNames_.size()) - 1, 0));
    if (showGroupSelection && !groupNames_.empty()) DrawGroupPicker(gui);
    DrawInputRow(gui);
    resizingRect_ = ResizeWindow(resizingRect_, isResizing_, windowResizeStart_, minWindowSize);
}

void ConsoleWindow::DrawContent(Gui& gui) {
    const auto view =
        Layout::Scroll::ScrollView(contentMode == ContentMode::Watch ? watchVarsScrollPos_ : logScrollPos_);
    switch (contentMode) {
        case ContentMode::Cmd: DrawCommandView(gui); break;
        case ContentMode::Log: DrawLogView(gui); break;
        case ContentMode::Watch: DrawWatchView(gui); break;
    }
}

void ConsoleWindow::DrawCommandView(Gui& gui) {
    for (const Message& message : ShownMessages()) {
        const Layout::SetColor tinted(ColorOf(message));
        gui.Label("> " + message.message, {.expandWidth = true});
    }
}

Color ConsoleWindow::ColorOf(const Message& message) const {
    if (message.useCustomColor) return message.displayColor;
    switch (message.messageType) {
        case MessageTypes::Error: return kRed;
        case MessageTypes::Warning: return kWarningColor;
        case MessageTypes::Command: return kCommandColor;
        case MessageTypes::System: return kSystemColor;
        default: return DefaultTextColor;
    }
}

void ConsoleWindow::DrawLogView(Gui& gui) {
    if (!ShownMessages().empty()) displayString_.clear();
    for (const Message& message : ShownMessages()) displayString_ += LogLine(message);
    gui.TextArea(displayString_, gui.skin.label, {.expandWidth = true, .expandHeight = true});
}

void ConsoleWindow::DrawWatchView(Gui& gui) {
    // Variables that have gone are dropped first, as the loop follows each Ref without a test.
    std::erase_if(watchVarTable_, [](const auto& entry) { return !entry.second; });
    for (const auto& [name, watchVar] : watchVarTable_) {
        gui.Space(kWatchMargin);
        const Layout::Horizontal row;
        gui.Label(watchVar->Name() + ": ");
        gui.FlexibleSpace();
        gui.Label(watchVar->GetValue());
        gui.Space(kWatchMargin);
    }
}

void ConsoleWindow::DrawGroupPicker(Gui& gui) {
    const int picked = gui.SelectionGrid(currentGroupIdx, groupNames_, kGroupColumns, {.height = kGroupPickerHeight});
    // Picking another group closes the picker; a click on the current one leaves it open.
    if (std::exchange(currentGroupIdx, picked) != picked) showGroupSelection = false;
}

void ConsoleWindow::DrawInputRow(Gui& gui) {
    const Layout::Horizontal row;
    gui.TextField(kInputField, inputString, {.expandWidth = true});
    if (gui.ReleasedKey() && gui.FocusedControl() == kInputField) HandleKey(*gui.ReleasedKey());

    showGroupSelection = gui.ToggleButton(showGroupSelection, "Groups", guiSkin.button);
    if (gui.Button("Clear")) Clear();
    if (gui.Button("O", {.width = kOptionButtonWidth})) showOptionDialog = !showOptionDialog;
    // LastRect must still be that of the "O" button, so nothing may be drawn in between. The
    // option window lines up with the button's right edge and stands on its top.
    optWindowRect.left = gui.LastRect().Right() - optWindowRect.width;
    optWindowRect.top = gui.LastRect().top - optWindowRect.height;
}

void ConsoleWindow::DrawOptionWindow(Gui& gui) {
    const Layout::Vertical column;
    for (std::size_t i = 0; i < contentModeNames.size(); ++i) {
        const auto mode = static_cast<ContentMode>(i);
        const Layout::Horizontal row;
        gui.Space(kOptionIndent);
        // Works as a radio button: the current mode's toggle is drawn on, and switching it off is
        // ignored, so one mode stays chosen.
        if (gui.Toggle(contentMode == mode, contentModeNames[i])) contentMode = mode;
    }
    gui.Space(kOptionIndent);
    bgTranparent = gui.HorizontalSlider(bgTranparent, kLeastOpacity, 1);
}

void ConsoleWindow::HandleKey(Key key) {
    if (key == Key::Enter && !Trim(inputString, ConsoleCommands::kBlanks).empty()) Submit();
    if (key == Key::Up) Recall(-1);
    if (key == Key::Down) Recall(1);
}

void ConsoleWindow::Submit() {
    // Drops the recalled line and those after it, so that the new one comes last. With a, b, c and
    // the cursor on b, submitting b leaves a, b. Without a recall the cursor stands past the end,
    // and nothing is dropped.
    historyList_.resize(historyCursor_);
    historyList_.push_back(inputString);
    if (std::ssize(historyList_) > histotySize) historyList_.erase(historyList_.begin());
    historyCursor_ = static_cast<int>(historyList_.size());

    if (inputString == "?") {
        LogMessage(kHelp, SYSTEM);
    } else if (std::string answer = ConsoleCommands::ExecuteCommand(inputString); !answer.empty()) {
        LogMessage(std::move(answer), DEFAULT, MessageTypes::Command);
    }
    inputString.clear();
}

void ConsoleWindow::Recall(int step) {
    if (historyList_.empty()) return;
    // From past the end, Up and Down both land on the newest line: with three lines, 3 - 1 and the
    // clamped 3 + 1 are both 2.
    historyCursor_ = std::clamp(historyCursor_ + step, 0, static_cast<int>(historyList_.size()) - 1);
    inputString = historyList_[historyCursor_];
}

GRect ConsoleWindow::ResizeWindow(GRect windowRect, bool& isResizing, GRect& windowResizeStart, Vec2 minWindowSize) {
    const Gui& gui = Gui::Get();
    const Vec2 pointer = gui.PointerPosition() - Vec2(windowRect.left, windowRect.top);
    if (gui.WasWindowPressed()) {
        isResizing = true;
        // Here left and top hold the point of the press within the window, not the window's
        // corner. A drag that began outside the window never gets here, and so changes nothing.
        windowResizeStart = {pointer.x, pointer.y, windowRect.width, windowRect.height};
    } else if (!gui.IsPointerHeld()) {
        isResizing = false;
    } else if (isResizing) {
        // Pressed at 290 in a window 300 high and dragged to 340, the height becomes 300 + 340 -
        // 290 = 350. The screen's bottom is applied last and so wins over the minimum.
        const float dragged = std::max(minWindowSize.y, windowResizeStart.height + pointer.y - windowResizeStart.top);
        windowRect.height = std::min(dragged, kScreenSize.y - windowRect.top);
    }
    return windowRect;
}

}  // namespace sb
