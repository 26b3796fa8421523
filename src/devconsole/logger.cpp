/*
 * Turns a logged message into text and hands it to the registered providers. Log builds the prefix
 * that the format flags ask for, fills in the arguments and, when wanted, adds the callers, then
 * calls the providers on the thread that logged. Each thread has its own current Logger, while the
 * providers, clock, date format and text buffer are shared and guarded by one mutex. That mutex is
 * held during the provider calls, so a slow provider holds up other threads that log. Call stacks
 * given as text are split into marked lines by a regular expression.
 */
#include "devconsole/logger.h"

#include <fmt/args.h>
#include <fmt/format.h>
#include <re2/re2.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <mutex>
#include <vector>

#include "devconsole/call_stack.h"

namespace sb::DUvavaveza {
namespace {

constexpr std::array kLevelNames = {"DEBUG", "INFO", "WARN", "ERROR", "FATAL", "ENGINEDEBUG"};

// One frame line of an error's call stack, with its line end.
constexpr const char* kCallstackPattern =
    R"((\s\s(at)\s)?((?<class>(\w|\d|\.)+):)?(?<func>(\w|\d|\.)+)\s?(?<param>\([\w\d&,\.\s\[\]]*\))?\s)"
    R"((?<adress>\[0x(\d|\w)+\]\s)?\(?(at|in)\s(?<file>(\w|\d|/|\.|\\|:)+):(?<line>\d+)\)?\s?\r?\n?)";

struct Shared {
    // Recursive, because Log calls the providers while it holds the lock, and one of them may log
    // or change the list on the same thread.
    std::recursive_mutex mutex;
    std::string builder;
    std::vector<ILogProvider*> logProviders;
    std::atomic<bool> hasProviders = false;
    std::string dateTimeFormat = "dd/MM/yy hh:mm";
    Logger::Clock clock;
};

Shared& State() {
    static Shared state;
    return state;
}

const RE2& CallStackRegex() {
    static const RE2 regex([] {
        std::string pattern = kCallstackPattern;
        RE2::GlobalReplace(&pattern, R"(\(\?<)", "(?P<");  // RE2's spelling of a named group
        return "(?m)" + pattern;
    }());
    return regex;
}

// The first frame line, as a part of the text; empty when there is none.
std::string_view FindFrameLine(std::string_view text) {
    // The match points into the given text, and the callers rely on that to work out where the
    // line lies.
    re2::StringPiece match;
    if (!CallStackRegex().Match({text.data(), text.size()}, 0, text.size(), RE2::UNANCHORED, &match, 1)) return {};
    return {match.data(), match.size()};
}

bool Has(LogFormat format, LogFormat flag) {
    // True when flag adds no bit that format lacks: 5 | 4 is 5, but 5 | 2 is 7.
    return (format | flag) == format;
}

DateTime MachineTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The offset from UTC is added in seconds, so the ticks read as local time: 3600 for a zone
    // one hour ahead.
    return {DateTime::kUnixEpochTicks + (now + local.tm_gmtoff) * DateTime::kTicksPerSecond};
}

std::string FormatField(DateTime time, char letter, std::size_t width) {
    const DateTime::Parts parts = time.ToParts();
    const auto padded = [width](int number) { return fmt::format("{:0{}}", number, width); };
    switch (letter) {
        case 'd': return padded(parts.day);
        case 'M': return padded(parts.month);
        case 'y': return padded(width > 2 ? parts.year : parts.year % 100);
        // Twelve-hour clock: 0 gives 12, and 13 gives 1.
        case 'h': return padded((parts.hour + 11) % 12 + 1);
        case 'H': return padded(parts.hour);
        case 'm': return padded(parts.minute);
        case 's': return padded(parts.second);
        case 'f': return fmt::format("{:07}", time.ticks % DateTime::kTicksPerSecond).substr(0, width);
        case 't': return std::string(parts.hour < 12 ? "AM" : "PM").substr(0, width);
        // Characters without a meaning here, such as "/" and ":", are repeated as they came.
        default: return std::string(width, letter);
    }
}

std::string FormatTime(DateTime time, std::string_view format) {
    std::string text;
    while (!format.empty()) {
        // The length of the run of equal letters at the front, so "hh:mm" is read as "hh", ":" and
        // "mm", and 14:05 gives "02:05". The last run has no end to find, and min cuts npos down
        // to what is left.
        const std::size_t width = std::min(format.find_first_not_of(format.front()), format.size());
        text += FormatField(time, format.front(), width);
        format.remove_prefix(width);
    }
    return text;
}

std::string Compose(std::string_view format, std::initializer_list<std::string> arguments) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    // fmt keeps a string_view without copying its text, so the arguments have to outlive the call
    // below, as the caller's list does.
    for (const std::string& argument : arguments) store.push_back(std::string_view(argument));
    return fmt::vformat(format, store);
}

std::string ShortPath(std::string file) {
    std::ranges::replace(file, '\\', '/');
    const std::size_t assets = file.find("Assets/");
    return assets == std::string::npos ? file : file.substr(assets);
}

bool IsLoggers(const StackFrame& frame) {
    return frame.className == "Logger" || frame.file.ends_with("devconsole/logger.cpp") ||
           frame.file.ends_with("devconsole/logger.h");
}

std::string DescribeCallers(const std::vector<StackFrame>& frames) {
    std::string text;
    // Skips the logger's own frames at the top only. "$@" marks a frame with a file and "$" one
    // without.
    for (auto frame = std::ranges::find_if_not(frames, IsLoggers); frame != frames.end(); ++frame) {
        text += frame->file.empty() ? fmt::format("${}:{}\n", frame->className, frame->method)
                                    : fmt::format("$@{}:{} (at {}:{})\n", frame->className, frame->method,
                                                  ShortPath(frame->file), frame->line);
    }
    return text;
}

}  // namespace

Logger& Logger::Current() {
    thread_local Logger logger;
    return logger;
}

void Logger::EngineDebug(const Message& message) const {
    if (hookEngineDebugEnabled) Logger(std::string("@Engine")).Log(LogType::EngineDebug, {}, message, {});
}

void Logger::Exception(const Message& message, const std::exception& error) const {
    const auto* traced = dynamic_cast<const TracedError*>(&error);
    // The text goes in as an argument, so braces in it are printed as they stand.
    Log(LogType::Error, {}, Message("{0}\n{1}: {2}\n{3}", message.caller),
        {message.text, Demangle(typeid(error).name()), error.what(),
         traced ? FormatCallstack(traced->CallStack()) : ""});
}

void Logger::Log(LogType type, const std::string& group, const Message& message,
                 std::initializer_list<std::string> arguments) const {
    Shared& state = State();
    // Read without the lock, so that logging costs little while there is no provider.
    if (!state.hasProviders) return;
    const std::scoped_lock lock(state.mutex);
    const LogFormat format = logFormat;
    std::string& builder = state.builder;
    builder.clear();

    std::any sender = sender_;
    if (Has(format, LogFormat::Sender)) {
        builder += '[';
        builder += sender.has_value() ? senderText_ : StackFrame::OfFunction(message.caller.function_name()).className;
        builder += "] ";
        // Replaces the sender by its text: with this flag, providers get "[X] " instead of the
        // object.
        sender = builder;
    }
    if (Has(format, LogFormat::Type)) builder.append(kLevelNames.at(static_cast<std::size_t>(type))).append(", ");
    if (Has(format, LogFormat::DateTime)) {
        builder.append(FormatTime(state.clock ? state.clock() : MachineTime(), state.dateTimeFormat)).append(" ");
    }

    // A sink may log, or add and remove sinks, so from here on nothing shared is relied on.
    const std::string meta = builder;
    const std::string text = Compose(message.text, arguments);
    const std::string callStack = stackTrace ? DescribeCallers(CaptureCallStack()) : "";
    // Goes through a copy, as a provider may change the list, and looks each one up again, as one
    // removed meanwhile may be gone.
    for (ILogProvider* provider : std::vector(state.logProviders)) {
        if (std::ranges::count(state.logProviders, provider) > 0)
            provider->Log(type, sender, group, text, meta, callStack);
    }
}

std::string Logger::FormatCallstack(std::string_view callStack) {
    std::string marked;
    std::string_view rest = callStack;
    for (std::string_view line = FindFrameLine(rest); !line.empty(); line = FindFrameLine(rest)) {
        // Both views lie in the same text, so this is what stands between the last frame and the
        // next. "x" before a frame F gives "$x$@F".
        const std::string_view between(rest.data(), line.data());
        if (!between.empty()) marked.append("$").append(between);
        marked.append("$@").append(line);
        rest.remove_prefix(between.size() + line.size());
    }
    return marked.empty() ? std::string(callStack) : marked;
}

void Logger::BreakMessageAndFormatCallstack(std::string_view messageWithCallstack, std::string& message,
                                            std::string& callstack) {
    const std::string whole(messageWithCallstack);  // the caller's text may be one of the results
    const std::string_view first = FindFrameLine(whole);
    message = first.empty() ? whole : whole.substr(0, first.data() - whole.data());
    callstack = FormatCallstack(std::string_view(whole).substr(message.size()));
}

std::string Logger::Escape(std::string_view text) {
    std::string format;
    for (const char letter : text) format.append(letter == '{' || letter == '}' ? 2 : 1, letter);
    return format;
}

void Logger::AddProvider(ILogProvider& provider) {
    const std::scoped_lock lock(State().mutex);
    State().logProviders.push_back(&provider);
    State().hasProviders = true;
}

void Logger::RemoveProvider(ILogProvider& provider) {
    // Log holds this lock while it calls providers, so once this returns no other thread is still
    // inside the removed one.
    const std::scoped_lock lock(State().mutex);
    std::erase(State().logProviders, &provider);
    State().hasProviders = !State().logProviders.empty();
}

std::string Logger::DateTimeFormat() {
    const std::scoped_lock lock(State().mutex);
    return State().dateTimeFormat;
}

void Logger::SetDateTimeFormat(std::string format) {
    const std::scoped_lock lock(State().mutex);
    State().dateTimeFormat = std::move(format);
}

void Logger::SetClock(Clock clock) {
    const std::scoped_lock lock(State().mutex);
    // An empty clock makes Log use the machine's time.
    State().clock = std::move(clock);
}

}  // namespace sb::DUvavaveza
