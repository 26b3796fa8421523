#pragma once

#include <array>
#include <map>

#include "devconsole/watch_var.h"
#include "framework/singleton.h"
#include "framework/toolkit/gui.h"

namespace sb {

// The developer console: a window that slides down over the game, with a command line, the logged messages by group,
// and the watch variables. It outlives scenes. Main thread only.
class ConsoleWindow final : public SingletonMono<ConsoleWindow> {
public:
    enum class MessageTypes { Normal, Error, Warning, Command, System };
    enum class ContentMode { Cmd, Log, Watch };
    enum class ShowMode { Hide, Full, Compact };

    static constexpr const char* DEFAULT = "Default";
    static constexpr const char* SYSTEM = "System";
    static constexpr std::array contentModeNames = {"Comd", "Log", "Watch"};

    struct Message {
        std::string group = DEFAULT;
        std::string message;
        MessageTypes messageType = MessageTypes::Normal;
        Color displayColor{0, 0, 0, 0};
        bool useCustomColor = false;
    };

    void Awake() override;
    void OnGUI() override;

    // Both are ignored while the window slides.
    void Show(ShowMode mode);
    void ToogleShow(bool compactMode);
    void OnHideComplete() { showMode = ShowMode::Hide; }
    void SetWindowSize(const GRect& rct) { resizingRect_ = windowRect_ = rct; }
    const GRect& WindowRect() const { return windowRect_; }

    // An empty group is "Default".
    void LogMessage(std::string text, std::string group, MessageTypes messageType = MessageTypes::Normal);
    void LogMessage(std::string text, std::string group, Color displayColor);
    void LogMessage(std::string text, std::string group, MessageTypes messageType, Color displayColor,
                    bool useCustomColor);
    void AddMessage(Message message);
    void CheckMessageLimit(const std::string& group);
    // An empty group clears them all.
    void ClearLog(const std::string& group = {});
    static void Clear() { Instance().ClearLog(); }

    // Oldest first.
    std::span<const Message> Messages(const std::string& group) const;
    // As they were when the last new group came.
    const std::vector<std::string>& GroupNames() const { return groupNames_; }
    // The log view's text, as last built.
    const std::string& DisplayString() const { return displayString_; }

    static void RegisterWatchVar(const std::string& name, WatchVar& watchVar);
    static void UnRegisterWatchVar(const std::string& name) { Instance().RemoveWatchVarFromTable(name); }
    // A name that is taken throws std::invalid_argument.
    void AddWatchVarToTable(const std::string& name, WatchVar& watchVar);
    void RemoveWatchVarFromTable(const std::string& name) { watchVarTable_.erase(name); }
    const WatchVar* FindWatchVar(const std::string& name) const;

    // Asks a public page for the device's address, and logs it.
    Routine RequestMyIP();

    // The rectangle as a drag on the window leaves it. Only its height changes.
    static GRect ResizeWindow(GRect windowRect, bool& isResizing, GRect& windowResizeStart, Vec2 minWindowSize);

    std::string ipAddress;
    GuiSkin guiSkin;
    float bgTranparent = 0.8f;
    bool showOptionDialog = false;
    GRect optWindowRect{0, 0, 100, 100};
    Color DefaultTextColor = kWhite;
    // Its y is the compact height, and the least that a drag leaves.
    Vec2 minWindowSize{200, 30};
    ContentMode contentMode = ContentMode::Cmd;
    std::string inputString;
    // The most lines in the history, and the most messages in a group.
    int histotySize = 20;
    ShowMode showMode = ShowMode::Hide;
    bool showGroupSelection = false;
    int currentGroupIdx = 0;

private:
    void DrawMainWindow(Gui& gui);
    void DrawContent(Gui& gui);
    void DrawCommandView(Gui& gui);
    void DrawLogView(Gui& gui);
    void DrawWatchView(Gui& gui);
    void DrawGroupPicker(Gui& gui);
    void DrawInputRow(Gui& gui);
    void DrawOptionWindow(Gui& gui);

    void HandleKey(Key key);
    void Submit();
    void Recall(int step);

    std::span<const Message> ShownMessages() const;
    Color ColorOf(const Message& message) const;

    GRect windowRect_;
    std::map<std::string, Ref<WatchVar>> watchVarTable_;
    std::string displayString_;
    std::vector<std::string> historyList_;
    int historyCursor_ = 0;
    std::vector<std::string> groupNames_;
    bool isResizing_ = false;
    GRect windowResizeStart_;
    GRect resizingRect_;
    Vec2 logScrollPos_{0};
    Vec2 watchVarsScrollPos_{0};
    std::map<std::string, std::vector<Message>> messages_;
};

}  // namespace sb
