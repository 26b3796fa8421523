/*
 * Parses the command line, runs the game until the engine quits, and returns the exit status.
 * RunApplication sets a flag for each known switch and handles help and version before Play opens
 * a window. Play builds the services and devices, hands them to the engine, lets setUp prepare it
 * and then loops over frames. A StartupError from any of these steps comes back to RunApplication,
 * which logs it, shows it in a message box and returns kCannotRun.
 */
#include "platform/application.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/window.h"
#include "platform/sdl/window_input.h"
#include "platform/services.h"
#include "platform/startup_error.h"
#include "platform/system/desktop_system.h"
#include "platform/system/quit_signals.h"

namespace sb {
namespace {

constexpr int kCannotRun = 1;
constexpr int kBadUsage = 2;

constexpr const char* kUsage = R"(Usage: {} [OPTION]...

{}
The saved game, and a settings.json of your own, are in $XDG_DATA_HOME/seabrawl (~/.local/share/seabrawl).
)";

void PrintUsage(std::FILE* to, std::string_view program, std::span<const Switch> switches) {
    std::string lines;
    for (const Switch& option : switches) lines += fmt::format("  {:<14} {}\n", option.name, option.help);
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    std::fputs(fmt::format(kUsage, program.substr(program.rfind('/') + 1), lines).c_str(), to);
}

// Breaks lines at spaces, as the system's message box does not.
std::string Wrapped(std::string_view text, std::size_t width) {
    std::string wrapped;
    std::size_t lineStart = 0;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        if (start > 0) {
            // Only the part of the word before its first newline has to fit. At width 10, a line
            // of 9 and the word "is" need 9 + 1 + 2 = 12, so the word starts a new line.
            const bool fits = wrapped.size() - lineStart + 1 + std::min(word.find('\n'), word.size()) <= width;
            wrapped += fits ? ' ' : '\n';
            if (!fits) lineStart = wrapped.size();
        }
        wrapped += word;
        if (const std::size_t lineEnd = wrapped.rfind('\n'); lineEnd != std::string::npos && lineEnd >= lineStart) {
            lineStart = lineEnd + 1;
        }
        start = end + 1;
    }
    return wrapped;
}

// A player who has started the game from the desktop has no terminal to read the log in. Where there is no display,
// nothing is shown and nothing waits.
void ShowStartupError(std::string_view text) {
    // Nothing waits for the player's answer, so a signal to quit needs none.
    QuitSignals::EndProcess(kCannotRun);
    const std::string message = Wrapped(fmt::format("Sea Brawl cannot start.\n\n{}", text), 72);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Sea Brawl", message.c_str(), nullptr);
}

void Play(bool fullscreen, const std::function<void(Engine&)>& setUp) {
    QuitSignals::Catch();
    // Locals die in reverse order, so the engine is gone before the window, input, audio and
    // services it was built with.
    Services services(DataFolder::UsersDataHome(), Services::Reach::Everywhere);
    RealClock clock;
    Window window(services.files, fullscreen);
    WindowInput input(window.Handle());
    MixerAudio audio(services.files);
    DesktopSystem system(services.DeviceIdentifier());

    Engine engine(services.With({clock, input, window, audio, system}));
    // Without it the game would show a blank screen, on which shots still cost gold.
    if (const std::optional<std::string> fault = engine.resources.SpriteIndexFault()) {
        throw StartupError(fmt::format("The game's files are damaged: {} ({}). Installing the game again mends them.",
                                       *fault, services.files.Locate("sprites.json")));
    }
    setUp(engine);
    // Checked after setUp and before the first frame, so a font found unreadable while setUp ran
    // ends in the startup message and not in a running game.
    if (const std::optional<std::string> fault = engine.resources.UnreadableFont()) throw StartupError(*fault);
    while (!engine.HasQuit()) {
        engine.RunFrame();
        window.WaitForNextFrame();
    }
}

}  // namespace

int RunApplication(int argc, char** argv, const std::function<void(Engine&)>& setUp, std::vector<Switch> switches) {
    bool fullscreen = false;
    bool version = false;
    bool help = false;
    switches.insert(switches.end(), {{"--fullscreen", "fill the screen", &fullscreen},
                                     {"--version", "print the version", &version},
                                     {"--help", "print this text", &help}});
    for (const std::string_view option : std::span(argv, argc).subspan(1)) {
        const auto known = std::ranges::find(switches, option, &Switch::name);
        // One unknown option ends the run before any known one is acted on: "--help --bogus"
        // prints the usage to stderr and returns 2.
        if (known == switches.end()) {
            Log::Error("Unknown option \"{}\".", option);
            PrintUsage(stderr, argv[0], switches);
            return kBadUsage;
        }
        *known->given = true;
    }
    if (help) PrintUsage(stdout, argv[0], switches);
    if (version) std::fputs("Sea Brawl " SEABRAWL_VERSION "\n", stdout);
    if (help || version) return 0;

    int status = 0;
    try {
        Play(fullscreen, setUp);
    } catch (const StartupError& error) {
        Log::Error("{}", error.what());
        ShowStartupError(error.what());
        status = kCannotRun;
    }
    // Play's objects are already destroyed here, after a normal return or by unwinding, so the
    // window and audio do not outlive SDL.
    SDL_Quit();
    return status;
}

}  // namespace sb
