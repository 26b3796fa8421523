/*
 * Passes each written line to the current sink, or to standard error while there is none, holding
 * one lock so that sinks are called and replaced by one thread at a time.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace sb::Log {
namespace {

// Recursive, so that a sink may itself log or replace the sink without deadlocking.
std::recursive_mutex mutex;
Sink currentSink;

std::string_view Prefix(Level level) {
    switch (level) {
        case Level::Warning: return "warning: ";
        case Level::Error: return "error: ";
        default: return "";
    }
}

}  // namespace

void Write(Level level, std::string_view line) {
    const std::scoped_lock lock(mutex);
    if (currentSink) {
        currentSink(level, line);
    } else {
        WriteToStandardError(level, line);
    }
}

void WriteToStandardError(Level level, std::string_view line) {
    std::fputs(fmt::format("{}{}\n", Prefix(level), line).c_str(), stderr);
}

Sink SetSink(Sink sink) {
    const std::scoped_lock lock(mutex);
    return std::exchange(currentSink, std::move(sink));
}

}  // namespace sb::Log
