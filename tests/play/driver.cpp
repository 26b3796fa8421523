#include "play/driver.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

#include "platform/system/quit_signals.h"
#include "play/screen.h"
#include "scenes/catalog.h"

namespace sb::play {
namespace {

using Kind = InputEvent::Kind;

// Apart from the numbers that scripts give their fingers, so that a tap can fall while those are held.
constexpr int kTappingFinger = 1000;
// A player waits for a button to slide into place, but not for ever. Pixels a second, and seconds.
constexpr double kFastestTarget = 120;
constexpr double kLongestWaitForRest = 1.5;
// A server answers in real time. So that the game's time-outs do not outrun it, a request under way holds the frames
// to the real clock for this many seconds, and after that to a multiple of it.
constexpr double kPromptReply = 1;
constexpr double kSpeedAwaitingReply = 20;
// Keeps rounding from adding a frame to a wait.
constexpr double kTimeTolerance = 1e-6;

std::string MakeTemporaryFolder() {
    std::string path = std::filesystem::temp_directory_path() / "seabrawl-play-XXXXXX";
    if (!mkdtemp(path.data())) throw UsageError(fmt::format("cannot make the folder {}", path));
    return path;
}

Frontend MakeFrontend(Driver& driver, const Options& options) {
    // Some generators are seeded from the clock's last 16 bits, so the seed moves the start by up to 7 ms.
    driver.clock.start = {options.clock.ticks + static_cast<std::uint16_t>(options.seed - 1)};
    driver.clock.seed = options.seed;
    driver.system.language = options.language;
    driver.system.reachable = !options.offline;
    driver.system.deviceIdentifier = driver.services.DeviceIdentifier();
    return {driver.clock, driver.input, driver.display, driver.audio, driver.system};
}

}  // namespace

DataHome::DataHome(const Options& options)
    : path_(options.dataHome.empty() ? MakeTemporaryFolder() : options.dataHome),
      isTemporary_(options.dataHome.empty()) {
    if (options.settings.empty()) return;
    const std::string file = DataFolder(path_).File("settings.json");
    if (const std::error_code error = WriteFileAtomically(file, options.settings)) {
        throw UsageError(fmt::format("cannot write {}: {}", file, error.message()));
    }
}

DataHome::~DataHome() {
    std::error_code ignored;
    if (isTemporary_) std::filesystem::remove_all(path_, ignored);
}

void Driver::StartGame(Engine& engine) {
    RegisterContent(engine);
    engine.world.LoadScene("Intro");
}

Driver::Driver(const Options& options, const SetUp& setUp)
    : options_(options),
      dataHome_(options),
      services(dataHome_.Path(), Services::Reach::ThisMachine),
      display(services.files, options.size),
      engine(services.With(MakeFrontend(*this, options))) {
    setUp(engine);
    if (options.realtime) realStart_ = realClock_.SteadySeconds();
    RunFrame();
}

void Driver::Step() {
    if (engine.HasQuit()) throw Failure("the game has quit");
    Pace();
    const double elapsed =
        realStart_ ? realClock_.SteadySeconds() - *realStart_ : static_cast<double>(++frames_) / options_.fps;
    clock.seconds = elapsed + secondsStalled_;
    RunFrame();
}

void Driver::Pace() {
    if (!engine.http.IsBusy()) httpIdleAt_ = Seconds();
    if (!realStart_ && !engine.http.IsBusy()) return;
    const bool hurries = !realStart_ && Seconds() - httpIdleAt_ > kPromptReply;
    pacer_.WaitForNextFrame(options_.fps * (hurries ? kSpeedAwaitingReply : 1));
}

void Driver::RunFrame() {
    // Where the signals are caught, they end the game as they do the real program's.
    if (QuitSignals::Take()) input.Push({.kind = Kind::Quit});
    engine.RunFrame();
    for (const auto& watch : watchers) watch();
    CheckHealth();
}

void Driver::CheckHealth() const {
    if (CaughtExceptionCount() != exceptionsAtStart_) throw Failure("the engine caught an exception");
    if (const auto& missing = engine.resources.Missing(); !missing.empty()) {
        throw Failure(fmt::format("missing asset: {}", fmt::join(missing, ", ")));
    }
}

void Driver::Stall(double seconds) {
    secondsStalled_ += seconds;
    Step();
}

void Driver::Wait(double seconds) {
    WaitUntil([] { return false; }, seconds);
}

bool Driver::WaitUntil(const std::function<bool()>& condition, double patience) {
    const double deadline = Seconds() + patience - kTimeTolerance;
    while (!condition()) {
        if (Seconds() >= deadline || engine.HasQuit()) return false;
        Step();
    }
    return true;
}

void Driver::Touch(Kind kind, int finger, Vec2 point) {
    input.Push({.kind = kind, .finger = finger, .position = point});
}

void Driver::Tap(Vec2 point) {
    Touch(Kind::FingerDown, kTappingFinger, point);
    Step();
    Touch(Kind::FingerUp, kTappingFinger, point);
    if (!engine.HasQuit()) Step();
}

void Driver::Click(std::string_view path) {
    std::optional<Vec2> point;
    double reachableSince = 0;
    const auto isReady = [&] {
        const std::optional<Vec2> before = std::exchange(point, FindTapPoint(path));
        if (!point || !before) {
            reachableSince = Seconds();
            return false;
        }
        return glm::distance(*point, *before) <= kFastestTarget / options_.fps ||
               Seconds() - reachableSince >= kLongestWaitForRest;
    };
    WaitUntil(isReady, kClickPatience);
    if (!point) throw Failure(ExplainUnreachable(path));
    Tap(*point);
}

void Driver::PressKey(Key key) {
    input.Push({.kind = Kind::KeyDown, .key = key});
    Step();
    input.Push({.kind = Kind::KeyUp, .key = key});
    if (!engine.HasQuit()) Step();
}

void Driver::Type(std::string_view text) {
    // A field that has just been given the focus turns text input on with the next frame.
    if (!input.textInput) Step();
    if (!input.textInput) throw Failure("no field has the focus");
    input.Push({.kind = Kind::Text, .text = std::string(text)});
    Step();
}

void Driver::Screenshot(const std::string& file) {
    if (!Capture().SavePng(file)) throw Failure(fmt::format("cannot write {}", file));
    CheckHealth();
}

}  // namespace sb::play
