// How soon the game is there, and how much memory it comes to hold. The program starts copies of itself that run as
// `seabrawl` does, with the real window, sound and clock, on a new data folder, and with one component more: a witness.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "figures.h"
#include "platform/application.h"
#include "play/driver.h"
#include "play/screen.h"
#include "shell/scene_manager.h"
#include "shell/scenes.h"
#include "shell/transition_manager.h"

namespace sb::bench {
namespace {

constexpr int kRuns = 5;
constexpr float kSecondsAtTable = 2;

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

int RunAsCopy(char** argv) {
    return RunApplication(1, argv, [tours = std::string_view(argv[1]) == "tour"](Engine& engine) {
        play::Driver::StartGame(engine);
        GameObject& witness = GameObject::Create("Witness");
        witness.KeepAcrossScenes();
        witness.Add<Witness>(tours);
    });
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

int Measure() {
    Samples firstFrame;
    Samples menu;
    Samples megabytes;
    for (int run = 1; run <= kRuns; ++run) {
        const play::DataHome home({.settings = R"({"countryLookupUrl": "", "lanDiscovery": "loopback"})"});
        setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
        const double startedAt = Milliseconds();
        const Testimony seen = RunCopy(run == kRuns ? "tour" : "start");
        firstFrame.Add((seen.firstFrameAt - startedAt) / 1000);
        menu.Add((seen.menuAt - startedAt) / 1000);
        megabytes.Add(seen.megabytes);
    }

    Report report;
    Report::Heading(fmt::format("From the start of the process, the median of {} first runs", kRuns));
    report.AtMost("first frame", firstFrame.Median(), "s", 0.5);
    report.AtMost("usable main menu", menu.Median(), "s", 1.5);
    report.AtMost("peak resident, through the menu and both tables", megabytes.Most(), "MB", 200);
    return report.ExitStatus();
}

}  // namespace
}  // namespace sb::bench

int main(int argc, char** argv) {
    return argc > 1 ? sb::bench::RunAsCopy(argv) : sb::bench::Measure();
}
