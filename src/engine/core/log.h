#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>
#include <utility>

// The debug log. Any thread may write; lines go to standard error unless a sink takes them.
namespace sb::Log {

enum class Level { Info, Warning, Error };
using Sink = std::function<void(Level, std::string_view)>;

void Write(Level level, std::string_view line);
// What becomes of a line that no sink takes.
void WriteToStandardError(Level level, std::string_view line);

// Returns the sink it replaces. An empty sink stands for standard error.
Sink SetSink(Sink sink);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace sb::Log
