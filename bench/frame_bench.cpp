// What whole frames cost: simulated, drawn and shown in the game's window, one after another with no wait between.
//
//     frame_bench shared|single
#include <array>

#include "engine/core/log.h"
#include "engine/render/sprite_sheet.h"
#include "engine/render/texture.h"
#include "figures.h"
#include "gameplay/fish/fish_manager.h"
#include "gameplay/seasons/season_manager.h"
#include "gameplay/table/multi_player_manager.h"
#include "gameplay/table/player_multi_controller.h"
#include "platform/sdl/window.h"
#include "play/autoplay.h"
#include "single_play.h"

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

    Samples elapsed;
    // Of all threads, the renderer's among them.
    Samples processor;
    Samples drawCalls;
};

void EnterSharedTable(play::Driver& game) {
    SitDown(game, kLargestGun, KyScenes::Multi);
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
    play::Driver game(WithoutAds(1));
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
            seat->SetGold(kPurse);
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
    play::Driver game(WithoutAds(1));
    EnterSharedTable(game);
    FourPlayers players(game);
    game.Wait(kSecondsToFillTheSea);
    Window window(game.services.files, /*fullscreen=*/false);
    // Loads the pictures, as the menu and the fade do in the game.
    window.Present(game.engine.Draw());

    const KyFishSeason& season = StartSeason(game, busiest);
    game.audio.timesPlayed.clear();
    FrameLog log;
    Samples fish;
    while (season.elapsedTime < season.totalTime) {
        players.Act();
        log.ShowNextFrame(window, game);
        fish.Add(LiveFishCount());
    }
    int shots = 0;
    for (const auto& [clip, times] : game.audio.timesPlayed) shots += clip.starts_with("audio/sound_fire") ? times : 0;

    Report report;
    Report::Heading(fmt::format("Four seats firing through {}, the busiest season: {} shots, up to {} fish", busiest,
                                shots, fish.Most()));
    report.AtLeast("frames a second", 1000 / log.elapsed.Mean(), "", kFramesASecond);
    report.AtMost("99 of 100 frames within", log.elapsed.Percentile(99), "ms", 20);
    Report::Note("slowest frame", log.elapsed.Most(), "ms");
    Report::Note("processor time a frame", log.processor.Mean(), "ms");
    report.AtMost("most draw calls", log.drawCalls.Most(), "", 40);
    report.AtMost("peak resident", PeakResidentMegabytes(), "MB", 200);
    return report.ExitStatus();
}

// The least that a game of this kind could draw: one opaque picture, and 200 upright fish of 96 x 64 in one call.
class Baseline {
public:
    Baseline() {
        for (Vec2& place : places_) place = {random_.Value(), random_.Value()};
    }

    const DrawList& NextFrame() {
        list_.Clear(kBlack);
        AddQuad({.texture = sea_, .blends = false}, kScreenRect, {{0, 0}, {1, 1}});
        for (Vec2& place : places_) {
            place.x = glm::fract(place.x + kSpeed);
            const Vec2 corner = place * (kScreenSize - kSpriteSize);
            const Vec2 uv = fish_->frames.front().uv.min;
            AddQuad({.texture = fish_->texture}, {corner, corner + kSpriteSize},
                    {uv, uv + kSpriteSize / fish_->texture->size});
        }
        return list_;
    }

private:
    static constexpr Vec2 kSpriteSize{96, 64};
    static constexpr float kSpeed = 0.001f;

    void AddQuad(const DrawState& state, const Rect& area, const Rect& uv) {
        std::array<Vertex, 4> corners;
        for (Vertex* corner = corners.data(); const Vec2 share : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
            *corner++ = {area.At(share), uv.At({share.x, 1 - share.y})};
        }
        list_.AddQuads(state, corners);
    }

    const Texture* sea_ = Resources::Get().LoadTexture("sea_single");
    const SpriteSheet* fish_ = Resources::Get().LoadSprite("fish_puffer");
    Random random_{1};
    std::array<Vec2, 200> places_;
    DrawList list_;
};

int MeasureSinglePlay() {
    constexpr int kSeconds = 30;
    play::Driver game(WithoutAds(1));
    SitDown(game, kLargestGun);
    play::Autoplay(game, kSecondsToFillTheSea);
    play::AutoPlayer player(game);
    Baseline baseline;

    Window window(game.services.files, /*fullscreen=*/false);
    window.Present(game.engine.Draw());
    window.Present(baseline.NextFrame());
    FrameLog played;
    FrameLog plain;
    // They take turns, so that whatever else the machine is doing weighs on both.
    for (int second = 0; second < kSeconds; ++second) {
        for (int frame = 0; frame < kFramesASecond; ++frame) {
            player.Act();
            played.ShowNextFrame(window, game);
        }
        for (int frame = 0; frame < kFramesASecond / 2; ++frame) {
            plain.Show(window, [&]() -> const DrawList& { return baseline.NextFrame(); });
        }
    }

    Report report;
    Report::Heading("Single play, against a baseline of one full-screen picture and 200 sprites of 96 x 64");
    Report::Note("frames a second", 1000 / played.elapsed.Mean(), "");
    report.AtMost("most draw calls", played.drawCalls.Most(), "", 25);
    Report::Note("processor time a frame", played.processor.Mean(), "ms");
    Report::Note("processor time a frame of the baseline", plain.processor.Mean(), "ms");
    report.AtMost("single play over the baseline", played.processor.Mean() / plain.processor.Mean(), "times", 2);
    return report.ExitStatus();
}

}  // namespace
}  // namespace sb::bench

int main(int argc, char** argv) {
    const std::string_view table = argc == 2 ? argv[1] : "";
    if (table == "shared") return sb::bench::MeasureSharedTable();
    if (table == "single") return sb::bench::MeasureSinglePlay();
    fmt::print(stderr, "usage: frame_bench shared|single\n");
    return 2;
}
