// How soon the game is there, and how much memory it comes to hold, beside the baseline. The program starts copies of
// itself that run as `seabrawl --fullscreen` does, with the real window, sound and clock, on a new data folder, and
// with one component more: a witness. Others draw the baseline in a window of the same size.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "baseline.h"
#include "figures.h"
#include "platform/application.h"
#include "platform/sdl/window.h"
#include "platform/storage/asset_files.h"
#include "play/driver.h"
#include "play/screen.h"
#include "shell/scene_manager.h"
#include "shell/scenes.h"
#include "shell/transition_manager.h"

namespace sb::bench {
namespace {

constexpr int kRuns = 5;
constexpr float kSecondsAtTable = 2;
constexpr int kFramesAtTable = 120;

// What a copy prints as it ends. The times are those of the system's steady clock.
struct Testimony {
    double firstFrameAt = 0;
    double menuAt = 0;
    double megabytes = 0;
};

bool HasArrivedAt(std::string_view scene) {
    return World::Get().SceneName() == scene && !TransitionManager::Instance()->IsBusy();
}

class Witness final : public Component {
public:
    explicit Witness(bool tours) : tours_(tours) {}

    void Start() override { StartRoutine(Watch()); }

private:
    // Each time is taken in the frame after the one it speaks of, when that one has been shown.
    Routine Watch() {
        co_await NextFrame();
        const double firstFrameAt = Milliseconds();
        while (!HasArrivedAt(KyScenes::MainMenu) || play::AllTapPoints().empty()) co_await NextFrame();
        co_await NextFrame();
        const double menuAt = Milliseconds();

        std::vector<std::string_view> tour;
        if (tours_) tour = {KyScenes::Single, KyScenes::MainMenu, KyScenes::Multi, KyScenes::MainMenu};
        for (const std::string_view scene : tour) {
            SceneManager::Instance().LoadSceneWithLoading(scene);
            while (!HasArrivedAt(scene)) co_await NextFrame();
            if (scene != KyScenes::MainMenu) co_await Seconds(kSecondsAtTable);
        }
        fmt::print("{} {} {}\n", firstFrameAt, menuAt, PeakResidentMegabytes());
        Engine::Get().Quit();
    }

    bool tours_;
};

int RunGameAsCopy(char** argv, bool tours) {
    std::array<char*, 2> arguments{argv[0], const_cast<char*>("--fullscreen")};
    return RunApplication(arguments.size(), arguments.data(), [tours](Engine& engine) {
        play::Driver::StartGame(engine);
        GameObject& witness = GameObject::Create("Witness");
        witness.KeepAcrossScenes();
        witness.Add<Witness>(tours);
    });
}

// Its first frame is timed as the game's is, when that frame has been shown and the next is due.
int RunBaselineAsCopy() {
    AssetFiles files(AssetFiles::FindRoot());
    double firstFrameAt = 0;
    {
        Window window(files, /*fullscreen=*/true);
        Resources resources(files);
        Baseline baseline(resources);
        for (int frame = 0; frame < kFramesAtTable; ++frame) {
            window.Present(baseline.NextFrame());
            window.WaitForNextFrame();
            if (frame == 0) firstFrameAt = Milliseconds();
        }
    }
    SDL_Quit();
    fmt::print("{} {} {}\n", firstFrameAt, firstFrameAt, PeakResidentMegabytes());
    return 0;
}

int RunAsCopy(char** argv) {
    const std::string_view errand = argv[1];
    return errand == "baseline" ? RunBaselineAsCopy() : RunGameAsCopy(argv, errand == "tour");
}

Testimony RunCopy(std::string_view errand) {
    const std::string command = fmt::format("exec /proc/{}/exe {}", getpid(), errand);
    FILE* output = popen(command.c_str(), "r");
    Testimony seen;
    const int count =
        output ? std::fscanf(output, "%lf %lf %lf", &seen.firstFrameAt, &seen.menuAt, &seen.megabytes) : 0;
    if (!output || pclose(output) != 0 || count != 3) throw play::Failure("the game did not run");
    return seen;
}

// The size of every copy's window.
PixelSize ScreenSize() {
    SDL_DisplayMode mode{};
    const bool known = SDL_Init(SDL_INIT_VIDEO) == 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0;
    SDL_Quit();
    return known ? PixelSize(mode.w, mode.h) : PixelSize(0);
}

// The median of the times, and the most memory.
struct Figures {
    Samples firstFrame;
    Samples menu;
    Samples megabytes;
};

Figures RunCopies(std::string_view errand, std::string_view lastErrand) {
    Figures figures;
    for (int run = 1; run <= kRuns; ++run) {
        const play::DataHome home({.settings = R"({"countryLookupUrl": "", "lanDiscovery": "loopback"})"});
        setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
        const double startedAt = Milliseconds();
        const Testimony seen = RunCopy(run == kRuns ? lastErrand : errand);
        figures.firstFrame.Add((seen.firstFrameAt - startedAt) / 1000);
        figures.menu.Add((seen.menuAt - startedAt) / 1000);
        figures.megabytes.Add(seen.megabytes);
    }
    return figures;
}

int Measure() {
    const Figures game = RunCopies("start", "tour");
    const Figures baseline = RunCopies("baseline", "baseline");
    const double firstFrame = game.firstFrame.Median();
    const double megabytes = game.megabytes.Most();
    // A larger screen takes the larger pictures, which take longer to read, and of which the game holds many more than
    // the baseline. There the baseline is the guide to the time, and 200 MB the bound.
    const bool atLayoutSize = ScreenSize() == PixelSize(kScreenSize);
    const auto atMostHere = [&](Report& report, std::string_view name, double value, std::string_view unit,
                                double limit) {
        atLayoutSize ? report.AtMost(name, value, unit, limit) : Report::Note(name, value, unit);
    };

    Report report;
    Report::Heading(fmt::format("From the start of the process, the median of {} first runs", kRuns));
    atMostHere(report, "first frame", firstFrame, "s", 0.5);
    Report::Note("first frame of the baseline", baseline.firstFrame.Median(), "s");
    report.AtMost("first frame over the baseline's", firstFrame / baseline.firstFrame.Median(), "times", 1.2);
    atMostHere(report, "usable main menu", game.menu.Median(), "s", 1.5);
    report.AtMost("peak resident, through the menu and both tables", megabytes, "MB", 200);
    Report::Note("peak resident of the baseline", baseline.megabytes.Most(), "MB");
    atMostHere(report, "peak resident over the baseline's", megabytes / baseline.megabytes.Most(), "times", 1.2);
    return report.ExitStatus();
}

}  // namespace
}  // namespace sb::bench

int main(int argc, char** argv) {
    return argc > 1 ? sb::bench::RunAsCopy(argv) : sb::bench::Measure();
}
