#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

// For tests that meet the real machine: files, other programs, and the log without an engine.
namespace sb::test {

// A new folder, removed with all in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const { return path_ + '/' + std::string(name); }
    // Makes the folders on the way, and returns the file's path.
    std::string Write(std::string_view name, std::string_view content) const;
    // Empty when there is no such file.
    std::string Read(std::string_view name) const;

private:
    std::string path_;
};

// Takes the log while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture() { Log::SetSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    Log::Sink previous_;
};

struct Outcome {
    int status = 0;
    std::string output;
    std::string errors;
};

// Runs a shell command in a folder, with this build's programs on its PATH.
Outcome RunShell(const TempFolder& folder, std::string_view command);

}  // namespace sb::test
