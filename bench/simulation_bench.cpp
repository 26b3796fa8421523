// What a frame of single play costs while the seat fires into 150 live fish.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "data/config_manager.h"
#include "engine/render/draw_list.h"
#include "gameplay/fish/fish_manager.h"
#include "gameplay/seasons/season_manager.h"
#include "play/autoplay.h"
#include "single_play.h"
#include "ui/dialogs/gui_manager.h"

namespace {
thread_local std::int64_t allocations = 0;
}

// Kept out of line: inlined, they look to the compiler like malloc paired with delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

namespace sb::bench {
namespace {

constexpr int kLiveFish = 150;
constexpr int kWarmUpFrames = 60 * 60;
constexpr int kFrames = 5 * 60 * 60;

// Processor time, which other programs on the machine do not add to.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The real game at the single-play table, with the sea kept full.
class CrowdedTable {
public:
    explicit CrowdedTable(int gunID)
        : seat_(SitDown(game_, gunID)), player_(game_), pools_(World::Get().FindAll<Pool>()) {
        game_.WaitUntil([] { return !KyFishManager::Instance().GetActiveFishes().IsEmpty(); });
        for (int frame = 0; frame < kWarmUpFrames; ++frame) RunFrame();
    }

    struct Frame {
        double seconds;
        std::int64_t allocations;
        // Nothing was spawned, fired, paid or saved, and no notice opened or closed.
        bool isQuiet;
    };

    Frame RunFrame() {
        Restock();
        player_.Act();
        const std::vector<Life> outBefore = ObjectsOutOfPools();
        const int goldBefore = seat_.Gold();
        const auto noticesBefore = Notices();
        const unsigned revisionBefore = game_.engine.devices.preferences.Revision();

        const std::int64_t allocationsBefore = allocations;
        const double start = ThreadSeconds();
        game_.Step();
        const double elapsed = ThreadSeconds() - start;
        const std::int64_t allocated = allocations - allocationsBefore;

        const bool spawned = !std::ranges::includes(outBefore, ObjectsOutOfPools());
        const bool saved = game_.engine.devices.preferences.Revision() != revisionBefore;
        return {elapsed, allocated, !spawned && !saved && seat_.Gold() == goldBefore && Notices() == noticesBefore};
    }

    int DrawCalls() { return static_cast<int>(game_.engine.Draw().Batches().size()); }

private:
    // A pooled object and, as a fish may go back and come out again within a frame, its identity number.
    using Life = std::pair<const GameObject*, int>;

    // Sends fish of every kind down the season's routes, each from somewhere along the way.
    void Restock() {
        KyFishManager& sea = KyFishManager::Instance();
        const auto& kinds = ConfigManager::configFish->Records();
        const auto& routes = KyRouteManager::Instance().routes;
        while (sea.GetActiveFishes().Count() < kLiveFish) {
            const ConfigFishRecord& kind =
                kinds[static_cast<std::size_t>(random_.Next(static_cast<int>(kinds.size())))];
            KyRoute* route = std::next(routes.begin(), random_.Next(static_cast<int>(routes.size())))->second;
            KyFish& fish = *sea.SpawnFish(kind.id);
            fish.Setup(kind, KyFishSeasonManager::Instance().GetCurrentSeason(), route);
            fish.routeFactor = random_.Range(0.0f, 0.5f);
        }
    }

    static std::pair<GUIPanelStatus, GUIPanelStatus> Notices() {
        return {GuiManager::Instance().guiScore->status, GuiManager::Instance().guiLevelUp->status};
    }

    std::vector<Life> ObjectsOutOfPools() const {
        std::vector<Life> out;
        for (const Pool* pool : pools_) {
            for (const GameObject* object : pool->Object().Children()) {
                const KyFish* fish = object->Get<KyFish>();
                if (object->IsActiveSelf()) out.emplace_back(object, fish ? fish->fishIdentify : 0);
            }
        }
        std::ranges::sort(out);
        return out;
    }

    play::Driver game_{WithoutAds(1)};
    KyPlayerController& seat_;
    play::AutoPlayer player_;
    std::vector<Pool*> pools_;
    Random random_{1};
};

void SeatFiringInto150Fish(benchmark::State& state) {
    CrowdedTable table(static_cast<int>(state.range(0)));
    std::vector<double> seconds;
    double quietFrames = 0;
    double quietAllocations = 0;
    int mostDrawCalls = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const CrowdedTable::Frame frame = table.RunFrame();
        state.SetIterationTime(frame.seconds);
        seconds.push_back(frame.seconds);
        quietFrames += frame.isQuiet;
        if (frame.isQuiet) quietAllocations += static_cast<double>(frame.allocations);
        mostDrawCalls = std::max(mostDrawCalls, table.DrawCalls());
    }
    std::ranges::sort(seconds);
    state.counters["median_us"] = seconds[seconds.size() / 2] * 1e6;
    state.counters["p99_us"] = seconds[seconds.size() * 99 / 100] * 1e6;
    state.counters["quiet_frames"] = quietFrames;
    state.counters["quiet_allocations"] = quietAllocations;
    state.counters["most_draw_calls"] = mostDrawCalls;
}

// The time is that of the simulation alone; the CPU column also counts restocking, checking and the draw list.
BENCHMARK(SeatFiringInto150Fish)
    ->ArgName("gun")
    ->Arg(1)
    ->Arg(10)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sb::bench
