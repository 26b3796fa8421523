#pragma once

#include <any>
#include <atomic>
#include <functional>
#include <source_location>
#include <typeindex>
#ifndef __cpp_lib_source_location
#include <experimental/source_location>
#endif

#include "engine/core/date_time.h"
#include "framework/toolkit/text_form.h"

namespace sb::DUvavaveza {

#ifdef __cpp_lib_source_location
using SourceLocation = std::source_location;
#else
// For tools built on Clang 14, which lacks the standard one.
using SourceLocation = std::experimental::source_location;
#endif

enum class LogType { Debug, Info, Warn, Error, Fatal, EngineDebug };

// What the meta text before a message holds.
enum class LogFormat { None = 0, Sender = 1, DateTime = 2, Type = 4 };

constexpr LogFormat operator|(LogFormat a, LogFormat b) {
    return static_cast<LogFormat>(static_cast<int>(a) | static_cast<int>(b));
}

// Where log lines go. It is called on the thread that logs, one call at a time, and may itself log.
class ILogProvider {
public:
    virtual ~ILogProvider() = default;

    // With LogFormat::Sender the sender is the string "[name] "; without, it is the logger's own, if any.
    virtual void Log(LogType type, const std::any& sender, const std::string& group, const std::string& message,
                     const std::string& meta, const std::string& callStack) = 0;
};

// Levelled logging, from any thread. Every message is a format in which "{0}", "{1}" and so on stand for the arguments
// and "{{" for a brace; a placeholder without an argument throws fmt::format_error. The settings and the sinks are
// the process's.
class Logger {
public:
    // Any value as its text, and the place it was logged from.
    struct Message {
        template <class T>
        Message(const T& value, SourceLocation from = SourceLocation::current())
            : text(TextForm(value)), caller(from) {}

        std::string text;
        SourceLocation caller;
    };
    using Clock = std::function<DateTime()>;

    // Without a sender, each line is signed with the class that logged it.
    Logger() = default;
    template <class T>
    explicit Logger(const T& sender) : sender_(sender), senderText_(TextForm(sender)) {}
    explicit Logger(const std::type_info& type) : sender_(std::type_index(type)), senderText_(TextForm(type)) {}

    static Logger GetLogger(const std::type_info& type) { return Logger(type); }
    // This thread's default logger.
    static Logger& Current();

    void Debug(const Message& message) const { DebugFormat(message); }
    void Info(const Message& message) const { InfoFormat(message); }
    void Warn(const Message& message) const { WarnFormat(message); }
    void Error(const Message& message) const { ErrorFormat(message); }
    void Fatal(const Message& message) const { FatalFormat(message); }

    // The source is the line's group.
    void Debug(const Message& source, const Message& value) const {
        if (debugEnabled) Log(LogType::Debug, source.text, value, {});
    }
    void Info(const Message& source, const Message& value) const {
        if (infoEnabled) Log(LogType::Info, source.text, value, {});
    }

    void DebugFormat(const Message& format, const auto&... args) const {
        if (debugEnabled) Log(LogType::Debug, {}, format, {TextForm(args)...});
    }
    void InfoFormat(const Message& format, const auto&... args) const {
        if (infoEnabled) Log(LogType::Info, {}, format, {TextForm(args)...});
    }
    void WarnFormat(const Message& format, const auto&... args) const {
        if (warnEnabled) Log(LogType::Warn, {}, format, {TextForm(args)...});
    }
    void ErrorFormat(const Message& format, const auto&... args) const {
        if (errorEnabled) Log(LogType::Error, {}, format, {TextForm(args)...});
    }
    void FatalFormat(const Message& format, const auto&... args) const {
        if (fatalEnabled) Log(LogType::Fatal, {}, format, {TextForm(args)...});
    }

    // Signed "@Engine".
    void EngineDebug(const Message& message) const;
    // Sent whatever the settings, with the error's call stack if it is a TracedError.
    void Exception(const Message& message, const std::exception& error) const;

    // Marks each frame line of a call stack with "$@", and what lies between them with "$".
    static std::string FormatCallstack(std::string_view callStack);
    static void BreakMessageAndFormatCallstack(std::string_view messageWithCallstack, std::string& message,
                                               std::string& callstack);
    // A format that gives just this text.
    static std::string Escape(std::string_view text);

    // Remove a sink before it goes. Once that returns, no other thread is in it.
    static void AddProvider(ILogProvider& provider);
    static void RemoveProvider(ILogProvider& provider);

    // Of d, M, y, h (of 12), H (of 24), m, s, f and t (AM or PM), each repeated for its width.
    static std::string DateTimeFormat();
    static void SetDateTimeFormat(std::string format);
    // An empty clock is the machine's own.
    static void SetClock(Clock clock);

    static inline std::atomic<bool> debugEnabled = true;
    static inline std::atomic<bool> infoEnabled = true;
    static inline std::atomic<bool> warnEnabled = true;
    static inline std::atomic<bool> errorEnabled = true;
    static inline std::atomic<bool> fatalEnabled = true;
    static inline std::atomic<bool> hookEngineDebugEnabled = true;
    // Sends the caller's stack with each line.
    static inline std::atomic<bool> stackTrace = false;
    static inline std::atomic<LogFormat> logFormat = LogFormat::Sender | LogFormat::DateTime | LogFormat::Type;

private:
    void Log(LogType type, const std::string& group, const Message& message,
             std::initializer_list<std::string> arguments) const;

    std::any sender_;
    std::string senderText_;
};

}  // namespace sb::DUvavaveza
