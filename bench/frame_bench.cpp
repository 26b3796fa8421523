// What whole frames cost: simulated, drawn and shown in the game's window, one after another with no wait between.
//
//     frame_bench shared|single|menu
#include <array>

#include "baseline.h"
#include "engine/core/log.h"
#include "figures.h"
#include "gameplay/fish/fish_manager.h"
#include "gameplay/seasons/season_manager.h"
#include "gameplay/table/multi_player_manager.h"
#include "gameplay/table/player_multi_controller.h"
#include "platform/sdl/window.h"
#include "play/autoplay.h"
#include "play/single_play.h"

namespace sb::bench {
namespace {

// It casts the widest nets.
constexpr int kLargestGun = 10;
constexpr int kFramesASecond = 60;
constexpr int kSecondsToFillTheSea = 30;

int LiveFishCount() {
    return KyFishManager::Instance().GetActiveFishes().Count();
}

// Shows draw lists in a window and keeps what each took, from the start of the work that made it.
struct FrameLog {
    template <class MakeFrame>
    void Show(Window& window, MakeFrame makeFrame) {
        const double startedAt = Milliseconds();
        const double processorBefore = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
        const DrawList& frame = makeFrame();
        window.Present(frame);
        processor.Add(Milliseconds(CLOCK_PROCESS_CPUTIME_ID) - processorBefore);
        elapsed.Add(Milliseconds() - startedAt);
        drawCalls.Add(static_cast<double>(frame.Batches().size()));
    }

    void ShowNextFrame(Window& window, play::Driver& game) {
        Show(window, [&]() -> const DrawList& {
            game.Step();
            return game.engine.Draw();
        });
    }

    // Half a second of the baseline. The two take turns, so that whatever else the machine is doing weighs on both.
    void ShowBaseline(Window& window, Baseline& baseline) {
        for (int frame = 0; frame < kFramesASecond / 2; ++frame) {
            Show(window, [&]() -> const DrawList& { return baseline.NextFrame(); });
        }
    }

    Samples elapsed;
    // Of all threads, the renderer's among them.
    Samples processor;
    Samples drawCalls;
};

void ReportProcessorTime(Report& report, const FrameLog& played, const FrameLog& baseline, double mostTimes) {
    Report::Note("processor time a frame", played.processor.Mean(), "ms");
    Report::Note("processor time a frame of the baseline", baseline.processor.Mean(), "ms");
    report.AtMost("processor time over the baseline's", played.processor.Mean() / baseline.processor.Mean(), "times",
                  mostTimes);
}

void EnterSharedTable(play::Driver& game) {
    play::SitDown(game, kLargestGun, KyScenes::Multi);
    game.WaitUntil([] { return KyFishSeasonManager::Instance().GetCurrentSeason() != nullptr; });
}

// Lets the season under way run out, then starts that one in an empty sea.
KyFishSeason& StartSeason(play::Driver& game, const std::string& name) {
    KyFishSeasonManager& seasons = KyFishSeasonManager::Instance();
    game.WaitUntil([&] { return seasons.GetCurrentSeason()->finished; });
    seasons.SetSeason(name);
    return *seasons.GetCurrentSeason();
}

// The one that has the most fish alive, on average, when nobody shoots.
std::string FindBusiestSeason() {
    play::Driver game(play::WithoutAds(1));
    EnterSharedTable(game);
    std::pair<double, std::string> busiest;
    for (const auto& entry : KyFishSeasonManager::Instance().seasons) {
        const KyFishSeason& season = StartSeason(game, entry.first);
        Samples fish;
        for (; season.elapsedTime < season.totalTime; game.Step()) fish.Add(LiveFishCount());
        Log::Info("{}: {:.0f} fish on average, {} at most", entry.first, fish.Mean(), fish.Most());
        busiest = std::max(busiest, {fish.Mean(), entry.first});
    }
    return busiest.second;
}

// A player at each side of the shared table, holding fire and sweeping the gun from side to side.
class FourPlayers {
public:
    explicit FourPlayers(play::Driver& game) : game_(game) {
        KyMultiPlayerManager& table = KyMultiPlayerManager::Instance();
        for (KyPlayerMultiController* seat : seats_) {
            if (!seat->isActive) table.Show(*seat);
        }
        game.WaitUntil([&] { return std::ranges::all_of(seats_, &KyPlayerMultiController::isActive); });
        for (KyPlayerMultiController* seat : seats_) {
            seat->SetGold(play::kPurse);
            seat->SetCurrentGun(kLargestGun);
        }
    }

    void Act() {
        constexpr float kSweepDegrees = 55;
        constexpr float kReach = 5;
        for (int finger = 0; const KyPlayerMultiController* seat : seats_) {
            const float yaw =
                kSweepDegrees * std::sin(static_cast<float>(game_.Seconds()) + static_cast<float>(finger));
            const Vec3 aim = seat->gunAnchor->Position() + AngleAxis(yaw, kUp) * seat->Object().Forward() * kReach;
            const Vec2 point = Camera::Main()->WorldToScreenPoint(aim);
            if (seat->isDragging) {
                game_.Touch(InputEvent::Kind::FingerMove, finger, point);
            } else {
                game_.Touch(InputEvent::Kind::FingerUp, finger, point);
                game_.Touch(InputEvent::Kind::FingerDown, finger, point);
            }
            ++finger;
        }
    }

private:
    play::Driver& game_;
    std::array<KyPlayerMultiController*, 4> seats_ = KyMultiPlayerManager::Instance().Players();
};

int MeasureSharedTable() {
    const std::string busiest = FindBusiestSeason();
    play::Driver game(play::WithoutAds(1));
    EnterSharedTable(game);
    FourPlayers players(game);
    game.Wait(kSecondsToFillTheSea);
    Window window(game.services.files, /*fullscreen=*/true);
    Baseline baseline(game.engine.resources, "sea_multi");
    // Loads the pictures, as the menu and the fade do in the game.
    window.Present(game.engine.Draw());
    window.Present(baseline.NextFrame());

    const KyFishSeason& season = StartSeason(game, busiest);
    game.audio.timesPlayed.clear();
    FrameLog played;
    FrameLog plain;
    Samples fish;
    while (season.elapsedTime < season.totalTime) {
        for (int frame = 0; frame < kFramesASecond && season.elapsedTime < season.totalTime; ++frame) {
            players.Act();
            played.ShowNextFrame(window, game);
            fish.Add(LiveFishCount());
        }
        plain.ShowBaseline(window, baseline);
    }
    int shots = 0;
    for (const auto& [clip, times] : game.audio.timesPlayed) shots += clip.starts_with("audio/sound_fire") ? times : 0;

    Report report;
    Report::Heading(fmt::format("Four seats firing through {}, the busiest season: {} shots, up to {} fish", busiest,
                                shots, fish.Most()));
    report.AtLeast("frames a second", 1000 / played.elapsed.Mean(), "", kFramesASecond);
    // What the machine can show at all: where the baseline misses the mark, so must the game.
    Report::Note("frames a second of the baseline", 1000 / plain.elapsed.Mean(), "");
    report.AtMost("99 of 100 frames within", played.elapsed.Percentile(99), "ms", 20);
    Report::Note("99 of 100 frames of the baseline within", plain.elapsed.Percentile(99), "ms");
    Report::Note("slowest frame", played.elapsed.Most(), "ms");
    report.AtMost("most draw calls", played.drawCalls.Most(), "", 40);
    ReportProcessorTime(report, played, plain, 1.2);
    report.AtMost("peak resident", PeakResidentMegabytes(), "MB", 200);
    return report.ExitStatus();
}

int MeasureSinglePlay() {
    constexpr int kSeconds = 30;
    play::Driver game(play::WithoutAds(1));
    play::SitDown(game, kLargestGun);
    play::Autoplay(game, kSecondsToFillTheSea);
    play::AutoPlayer player(game);
    Baseline baseline(game.engine.resources);

    Window window(game.services.files, /*fullscreen=*/true);
    window.Present(game.engine.Draw());
    window.Present(baseline.NextFrame());
    FrameLog played;
    FrameLog plain;
    for (int second = 0; second < kSeconds; ++second) {
        for (int frame = 0; frame < kFramesASecond; ++frame) {
            player.Act();
            played.ShowNextFrame(window, game);
        }
        plain.ShowBaseline(window, baseline);
    }

    Report report;
    Report::Heading("Single play");
    Report::Note("frames a second", 1000 / played.elapsed.Mean(), "");
    report.AtMost("most draw calls", played.drawCalls.Most(), "", 25);
    ReportProcessorTime(report, played, plain, 1);
    return report.ExitStatus();
}

// The main menu with the daily gift open over it, and closed, by turns.
int MeasureMenu() {
    constexpr int kRounds = 5;
    constexpr int kFrames = 2 * kFramesASecond;
    play::Driver game(play::WithoutAds(1));
    // The gift of the first day opens by itself.
    game.WaitUntil([&] { return game.engine.world.SceneName() == KyScenes::MainMenu; });
    game.Wait(3);
    Window window(game.services.files, /*fullscreen=*/true);
    window.Present(game.engine.Draw());

    FrameLog open;
    FrameLog closed;
    for (int round = 0; round < kRounds; ++round) {
        if (round > 0) game.Click("DailyGiftBtn");
        game.Wait(1);
        for (int frame = 0; frame < kFrames; ++frame) open.ShowNextFrame(window, game);
        game.Click("UIDailyGift/BtnClose");
        game.Wait(1);
        for (int frame = 0; frame < kFrames; ++frame) closed.ShowNextFrame(window, game);
    }

    Report::Heading("The main menu, with the daily gift open and closed");
    Report::Note("processor time a frame, open", open.processor.Mean(), "ms");
    Report::Note("processor time a frame, closed", closed.processor.Mean(), "ms");
    Report::Note("open over closed", open.processor.Mean() / closed.processor.Mean(), "times");
    return 0;
}

}  // namespace
}  // namespace sb::bench

int main(int argc, char** argv) {
    const std::string_view table = argc == 2 ? argv[1] : "";
    if (table == "shared") return sb::bench::MeasureSharedTable();
    if (table == "single") return sb::bench::MeasureSinglePlay();
    if (table == "menu") return sb::bench::MeasureMenu();
    fmt::print(stderr, "usage: frame_bench shared|single|menu\n");
    return 2;
}
