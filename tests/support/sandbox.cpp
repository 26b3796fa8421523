/*
 * Gives tests a temporary folder, a hold on the log, and a shell whose results are read back from
 * files in that folder.
 */
#include "support/sandbox.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sb::test {

namespace fs = std::filesystem;

// mkdtemp replaces the X's in place, so path_ then holds the real name.
TempFolder::TempFolder() : path_(fs::temp_directory_path() / "seabrawl-test-XXXXXX") {
    if (!mkdtemp(path_.data())) throw std::runtime_error("Cannot make " + path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempFolder::Write(std::string_view name, std::string_view content) const {
    const fs::path file = File(name);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

std::string TempFolder::Read(std::string_view name) const {
    std::ostringstream content;
    // A file that did not open inserts nothing, which leaves the text empty.
    content << std::ifstream(File(name), std::ios::binary).rdbuf();
    return content.str();
}

LogCapture::LogCapture()
    : previous_(Log::SetSink([this](Log::Level, std::string_view line) { lines.emplace_back(line); })) {}

// The parentheses make both redirections cover the whole command, even "a; b". WEXITSTATUS unpacks
// the wait status: 768 means exit code 3.
Outcome RunShell(const TempFolder& folder, std::string_view command) {
    const std::string programs = fs::path(SEABRAWL_BAKED_ASSETS).parent_path();
    const std::string line =
        fmt::format("cd '{}' && PATH='{}':$PATH && ({}) >stdout 2>stderr", folder.Path(), programs, command);
    const int status = std::system(line.c_str());
    return {WEXITSTATUS(status), folder.Read("stdout"), folder.Read("stderr")};
}

}  // namespace sb::test
