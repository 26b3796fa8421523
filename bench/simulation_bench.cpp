// What a frame of single play costs while the seat fires into a crowd of live fish, and how that grows with the crowd.
#include <algorithm>
#include <cstdlib>

#include "data/config_manager.h"
#include "engine/render/draw_list.h"
#include "figures.h"
#include "gameplay/fish/fish_manager.h"
#include "gameplay/seasons/season_manager.h"
#include "play/autoplay.h"
#include "play/single_play.h"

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

constexpr int kFramesAMinute = 60 * 60;

// The real game at the single-play table, with the sea kept full.
class CrowdedTable {
public:
    CrowdedTable(int gunID, int liveFish)
        : liveFish_(liveFish),
          seat_(play::SitDown(game_, gunID)),
          player_(game_),
          pools_(World::Get().FindAll<Pool>()) {
        game_.WaitUntil([] { return !KyFishManager::Instance().GetActiveFishes().IsEmpty(); });
        for (int frame = 0; frame < kFramesAMinute; ++frame) RunFrame();
    }

    struct Frame {
        double milliseconds;
        std::int64_t allocations;
        // Nothing was spawned, fired, paid or saved.
        bool isQuiet;
    };

    Frame RunFrame() {
        Restock();
        player_.Act();
        const std::vector<Life> outBefore = ObjectsOutOfPools();
        const int goldBefore = seat_.Gold();
        const unsigned revisionBefore = game_.engine.devices.preferences.Revision();

        const std::int64_t allocationsBefore = allocations;
        const double start = Milliseconds(CLOCK_THREAD_CPUTIME_ID);
        game_.Step();
        const double elapsed = Milliseconds(CLOCK_THREAD_CPUTIME_ID) - start;
        const std::int64_t allocated = allocations - allocationsBefore;

        const bool spawned = !std::ranges::includes(outBefore, ObjectsOutOfPools());
        const bool saved = game_.engine.devices.preferences.Revision() != revisionBefore;
        return {elapsed, allocated, !spawned && !saved && seat_.Gold() == goldBefore};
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
        while (sea.GetActiveFishes().Count() < liveFish_) {
            const ConfigFishRecord& kind =
                kinds[static_cast<std::size_t>(random_.Next(static_cast<int>(kinds.size())))];
            KyRoute* route = std::next(routes.begin(), random_.Next(static_cast<int>(routes.size())))->second;
            KyFish& fish = *sea.SpawnFish(kind.id);
            fish.Setup(kind, KyFishSeasonManager::Instance().GetCurrentSeason(), route);
            fish.routeFactor = random_.Range(0.0f, 0.5f);
        }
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

    int liveFish_;
    play::Driver game_{play::WithoutAds(1)};
    KyPlayerController& seat_;
    play::AutoPlayer player_;
    std::vector<Pool*> pools_;
    Random random_{1};
};

void MeasureFiring(Report& report, int gunID) {
    constexpr int kLiveFish = 150;
    CrowdedTable table(gunID, kLiveFish);
    Samples milliseconds;
    double quietFrames = 0;
    double quietAllocations = 0;
    int mostDrawCalls = 0;
    for (int i = 0; i < 5 * kFramesAMinute; ++i) {
        const CrowdedTable::Frame frame = table.RunFrame();
        milliseconds.Add(frame.milliseconds);
        quietFrames += frame.isQuiet;
        if (frame.isQuiet) quietAllocations += static_cast<double>(frame.allocations);
        mostDrawCalls = std::max(mostDrawCalls, table.DrawCalls());
    }
    Report::Heading(fmt::format("Gun {} firing into {} live fish", gunID, kLiveFish));
    report.AtMost("simulation a frame", milliseconds.Mean(), "ms", 0.25);
    Report::Note("99 of 100 frames simulated within", milliseconds.Percentile(99), "ms");
    report.AtMost(fmt::format("allocations in {} quiet frames", quietFrames), quietAllocations, "", 0);
    report.AtMost("most draw calls", mostDrawCalls, "", 25);
}

void MeasureGrowth(Report& report) {
    constexpr int kFewest = 50;
    constexpr int kMost = 1000;
    Report::Heading("Simulation a frame, as the fish grow in number");
    std::map<int, double> costs;
    for (const int liveFish : {kFewest, 100, 250, 500, kMost}) {
        CrowdedTable table(10, liveFish);
        Samples milliseconds;
        for (int i = 0; i < kFramesAMinute; ++i) milliseconds.Add(table.RunFrame().milliseconds);
        Report::Note(fmt::format("{} fish", liveFish), costs[liveFish] = milliseconds.Mean(), "ms");
    }
    report.AtMost(fmt::format("{} fish over {}", kMost, kFewest), costs[kMost] / costs[kFewest], "times",
                  double{kMost} / kFewest);
}

}  // namespace
}  // namespace sb::bench

int main() {
    sb::bench::Report report;
    for (const int gunID : {1, 10}) sb::bench::MeasureFiring(report, gunID);
    sb::bench::MeasureGrowth(report);
    return report.ExitStatus();
}
