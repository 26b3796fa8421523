#include "platform/application.h"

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

namespace sb {
namespace {

constexpr int kCannotRun = 1;
constexpr int kBadUsage = 2;

constexpr const char* kUsage = R"(Usage: seabrawl [OPTION]...

  --fullscreen   fill the screen
  --version      print the version
  --help         print this text

The saved game, and a settings.json of your own, are in $XDG_DATA_HOME/seabrawl (~/.local/share/seabrawl).
)";

void Play(bool fullscreen, const std::function<void(Engine&)>& setUp) {
    WindowInput::CatchQuitSignals();
    Services services(DataFolder::UsersDataHome(), Services::Reach::Everywhere);
    RealClock clock;
    Window window(services.files, fullscreen);
    WindowInput input(window.Handle());
    MixerAudio audio(services.files);
    DesktopSystem system(services.DeviceIdentifier());

    Engine engine(services.With({clock, input, window, audio, system}));
    setUp(engine);
    while (!engine.HasQuit()) {
        engine.RunFrame();
        window.WaitForNextFrame();
    }
}

}  // namespace

int RunApplication(int argc, char** argv, const std::function<void(Engine&)>& setUp) {
    bool fullscreen = false;
    for (const std::string_view option : std::span(argv, argc).subspan(1)) {
        if (option == "--fullscreen") {
            fullscreen = true;
        } else if (option == "--help" || option == "--version") {
            std::fputs(option == "--help" ? kUsage : "Sea Brawl " SEABRAWL_VERSION "\n", stdout);
            return 0;
        } else {
            Log::Error("Unknown option \"{}\".", option);
            std::fputs(kUsage, stderr);
            return kBadUsage;
        }
    }

    int status = 0;
    try {
        Play(fullscreen, setUp);
    } catch (const StartupError& error) {
        Log::Error("{}", error.what());
        status = kCannotRun;
    }
    SDL_Quit();
    return status;
}

}  // namespace sb
