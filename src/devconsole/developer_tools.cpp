/*
 * Puts the developer tools on one object that outlives scenes. The engine's log lines pass through
 * EngineLogHook to the logger, which calls ConsoleSink on the thread that logged. The sink queues
 * them, and its Update hands them to the console on the main thread. What the sink and the hook
 * set up in Awake, they take back in OnDestroy.
 */
#include "devconsole/developer_tools.h"

#include <mutex>

#include "devconsole/builtin_commands.h"
#include "devconsole/console_window.h"
#include "devconsole/fps_counter.h"
#include "devconsole/logger.h"
#include "engine/core/log.h"
#include "engine/engine.h"

namespace sb {
namespace {

using DUvavaveza::Logger;
using DUvavaveza::LogType;

constexpr const char* kFont = "fonts/Lato-Bold.ttf";
// Apart from "Default", so that the game's own lines do not push the answers to commands out.
constexpr const char* kEngineGroup = "Engine";

ConsoleWindow::MessageTypes KindOf(LogType type) {
    using enum ConsoleWindow::MessageTypes;
    if (type == LogType::Error || type == LogType::Fatal) return Error;
    return type == LogType::Warn ? Warning : Normal;
}

// Carries the logger's lines, from whichever thread, to the console on the main one.
class ConsoleSink final : public Component, private DUvavaveza::ILogProvider {
public:
    void Awake() override {
        Logger::SetClock([&clock = Engine::Get().devices.clock] { return clock.LocalTime(); });
        Logger::AddProvider(*this);
    }

    void OnDestroy() override {
        // The logger keeps a bare pointer to this sink and a clock that refers into the engine, so
        // both are withdrawn here.
        Logger::RemoveProvider(*this);
        Logger::SetClock({});
    }

    void Update() override {
        // The lines are taken out under the lock but logged without it, so other threads do not
        // wait for the console, and a log call made on the way cannot lock the mutex twice.
        for (ConsoleWindow::Message& line : TakeWaiting()) {
            ConsoleWindow::Instance().LogMessage(std::move(line.message), std::move(line.group), line.messageType);
        }
    }

private:
    void Log(LogType type, const std::any& /*sender*/, const std::string& group, const std::string& message,
             const std::string& meta, const std::string& callStack) override {
        const std::scoped_lock lock(mutex_);
        waiting_.push_back({.group = type == LogType::EngineDebug ? kEngineGroup : group,
                            .message = meta + message + (callStack.empty() ? "" : "\n" + callStack),
                            .messageType = KindOf(type)});
    }

    std::vector<ConsoleWindow::Message> TakeWaiting() {
        const std::scoped_lock lock(mutex_);
        return std::exchange(waiting_, {});
    }

    std::mutex mutex_;
    std::vector<ConsoleWindow::Message> waiting_;
};

// Repeats the engine's log to the logger. It still goes where it went before.
class EngineLogHook final : public Component {
public:
    void Awake() override {
        // Takes the old sink out first, to call it from the new one and to put it back in
        // OnDestroy. Where there was none, standard error is used.
        previous_ = Log::SetSink({});
        Log::SetSink(
            [next = previous_ ? previous_ : Log::WriteToStandardError](Log::Level level, std::string_view line) {
                next(level, line);
                // The logger reads its text as a format, so the braces of a line such as "a{b}"
                // are doubled here and come out single again.
                Logger::Current().EngineDebug(Logger::Escape(line));
            });
    }

    void OnDestroy() override { Log::SetSink(std::move(previous_)); }

private:
    Log::Sink previous_;
};

class ConsoleKey final : public Component {
public:
    void Update() override {
        if (Input::Get().WasPressed(Key::Grave)) ConsoleWindow::Instance().ToogleShow(false);
    }
};

class FrameRateWatch final : public Component {
public:
    explicit FrameRateWatch(FPSCounter& counter) : counter_(counter) {}

    void Update() override { fps_.SetValue(counter_->fps); }

private:
    Ref<FPSCounter> counter_;
    WatchInt fps_{"FPS"};
};

}  // namespace

void AddDeveloperTools(Engine& engine) {
    engine.developerGui = std::make_unique<Gui>(kFont);
    AddBuiltInCommands();

    GameObject& tools = GameObject::Create("DeveloperTools");
    tools.KeepAcrossScenes();
    // The sink comes before the hook, as the logger drops lines while it has no provider.
    tools.Add<ConsoleSink>();
    tools.Add<EngineLogHook>();
    tools.Add<ConsoleKey>();
    tools.Add<FrameRateWatch>(tools.Add<FPSCounter>());
}

}  // namespace sb
