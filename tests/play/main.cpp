/*
 * Runs one script against the game and turns the outcome into an exit code. The arguments are
 * applied twice: first to throwaway options, just to find the script, then over the options that
 * the script itself states, so the command line has the last word. Failures below main travel up
 * to it as exceptions.
 */
#include <algorithm>
#include <iostream>

#include "platform/system/quit_signals.h"
#include "play/driver.h"
#include "play/script.h"

namespace sb::play {
namespace {

constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

constexpr const char* kUsage = R"(Usage: seabrawl-play [OPTIONS] SCRIPT

Plays a script (- for standard input) against the real game. PLAY_SCRIPTS.md has the commands.

  --data DIR                    stands for XDG_DATA_HOME (a temporary folder)
  --seed N                      seeds everything random (1)
  --clock 2027-01-05T11:59:00   the local date and time at the start (2027-01-05T10:00:00)
  --lang en|vi                  the system language (en)
  --offline                     no network is reachable
  --fps N                       frames a second (60)
  --realtime                    pace frames by the real clock
  --size WxH                    the window that screenshots show (1280x720)
)";

// Exactly one argument may be left once the options are taken out. A bad option is reported from
// here too, before any file is opened, because the same parser runs.
Script ReadScript(const std::vector<std::string>& arguments) {
    Options checkedOnly;
    const std::vector<std::string> files = ApplyArguments(arguments, checkedOnly);
    if (files.size() != 1) throw UsageError("name one script; --help tells more");
    if (files.front() == "-") return Script(std::string(std::istreambuf_iterator<char>(std::cin), {}));
    const std::optional<std::string> text = ReadWholeFile(files.front());
    if (!text) throw UsageError("cannot read " + files.front());
    return Script(*text);
}

void Play(const std::vector<std::string>& arguments) {
    QuitSignals::Catch();
    const Script script = ReadScript(arguments);
    Options options = script.StatedOptions();
    ApplyArguments(arguments, options);
    {
        // The inner block destroys the driver before the exceptions are counted. Without it, one
        // caught during the teardown would go unnoticed.
        Driver driver(options);
        script.Run(driver, std::cout);
    }
    if (CaughtExceptionCount() > 0) throw Failure("the engine caught an exception while quitting");
}

}  // namespace
}  // namespace sb::play

int main(int argc, char** argv) {
    using namespace sb::play;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Looked for before any parsing, so it works beside arguments that would be refused;
    // ApplyArguments itself does not know this option.
    if (std::ranges::count(arguments, "--help") > 0) {
        std::cout << kUsage;
        return 0;
    }
    try {
        Play(arguments);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "seabrawl-play: " << error.what() << '\n';
        return dynamic_cast<const UsageError*>(&error) ? kBadUsage : kFailed;
    }
}
