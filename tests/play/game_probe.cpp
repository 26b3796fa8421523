/*
 * Turns the names a script uses for game state into functions that read or change that state
 * later, against a running Driver. ParseGameQuery and ParseAssignment settle what a text means at
 * once, while the functions they return look up seats, fish and the profile anew on each call. The
 * ledger queries also need OpenLedger to have run: it hooks a Ledger into the driver's watchers,
 * which bring it up to date after every frame, and shares it with the queries through openLedger.
 */
#include "play/game_probe.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <set>
#include <utility>

#include "engine/ui/label.h"
#include "framework/parse.h"
#include "gameplay/effects/collectibles.h"
#include "gameplay/fish/fish.h"
#include "gameplay/fish/route.h"
#include "gameplay/seasons/season_manager.h"
#include "gameplay/seat/player_controller.h"
#include "net/player_online.h"
#include "play/driver.h"
#include "play/screen.h"
#include "play/seats.h"
#include "profile/player_profile.h"
#include "ui/hud/gold_hud_panel.h"

namespace sb::play {
namespace {

constexpr std::string_view kProfilePrefix = "profile.";

// Null until it is loaded. Asking must not be what creates it.
KyPlayerProfile* LoadedProfile() {
    // The validity test has to come first: && stops there, so Instance() is not reached while
    // there is none.
    return KyPlayerProfile::IsInstanceValid() && KyPlayerProfile::Instance().IsLoaded() ? &KyPlayerProfile::Instance()
                                                                                        : nullptr;
}

// "profile.xp" gives "xp". A text without the prefix gives the empty name, which is put to the
// same HasProperty check; ParseAssignment sends every target here that names no seat's gold.
std::string PropertyName(std::string_view text) {
    std::string name(text.starts_with(kProfilePrefix) ? text.substr(kProfilePrefix.size()) : "");
    if (!KyPlayerProfile::HasProperty(name)) throw UsageError(fmt::format("\"{}\" is not a profile property", text));
    return name;
}

std::string ReadProfile(const std::string& name) {
    const KyPlayerProfile* profile = LoadedProfile();
    if (!profile) throw Failure("the profile is not loaded yet");
    return profile->GetByName(name).value_or("");
}

// The N of "seat.N.gold", or of "seat.N.won".
std::optional<int> SeatNamedIn(std::string_view text, std::string_view value = "gold") {
    constexpr int kSeatCount = 4;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        // The whole text must match, so "seat.4.gold" and "seat.1.golden" name no seat and fall
        // through to the caller's next case.
        if (text == fmt::format("seat.{}.{}", seat, value)) return seat;
    }
    return std::nullopt;
}

std::string SeatGold(int seat) {
    return std::to_string(SeatAt(seat).Gold());
}

std::string FishCount(Driver& /*driver*/) {
    return std::to_string(LiveFish().size());
}

std::string FishIds(Driver& /*driver*/) {
    // Sorted, with duplicates kept: fish 7, 3 and 7 read "3 7 7" in whatever order LiveFish lists
    // them.
    std::multiset<int> ids;
    for (const KyFish* fish : LiveFish()) ids.insert(fish->fishIdentify);
    return fmt::format("{}", fmt::join(ids, " "));
}

std::string FishOrigins(Driver& /*driver*/) {
    // Equal entries merge here, unlike in FishIds, and the order is that of text, so "12=" comes
    // before "3=". A lone fish 12 without a route reads "12=/-1/0.00,0.00".
    std::set<std::string> origins;
    for (const KyFish* fish : LiveFish()) {
        // A fish on its own has no slot, whatever an earlier life in the pool has left there.
        const Vec3 slot = fish->groupID == -1 ? Vec3(0) : fish->posLocal;
        origins.insert(fmt::format("{}={}/{}/{:.2f},{:.2f}", fish->fishIdentify, fish->route ? fish->route->Name() : "",
                                   fish->groupID, slot.x, slot.y));
    }
    return fmt::format("{}", fmt::join(origins, " "));
}

// The books of the player's gold from the moment they are opened: every piece spent became experience, and every piece
// won was announced by a rising "+N". So gold = gold at the opening − experience gained + gold announced.
struct Ledger {
    std::int64_t goldAtOpening = 0;
    std::int64_t xpAtOpening = 0;
    std::int64_t announced = 0;
    // The texts on the screen and how opaque they were; one that comes back clearer has been spawned again.
    std::map<const KyCoinText*, float> alphas;
    const KyFishSeason* season = nullptr;
    float seasonClock = 0;
    int seasonsBegun = 0;
    bool isVideoPlaying = false;
    int videosBegun = 0;

    // Compares this frame with the last, so it must run once per frame, and each remembered value
    // is replaced only after it has been compared.
    void Watch() {
        std::map<const KyCoinText*, float> now;
        for (const KyCoinText* text : World::Get().FindAll<KyCoinText>()) {
            const float alpha = now[text] = text->label->color.a;
            const auto before = alphas.find(text);
            // A text seen at opacity 1, then 0.6, then 1 again counts twice: when it first appears
            // and when it clears. A steady or fading one adds nothing, nor does one whose text is
            // not a number.
            if (before == alphas.end() || alpha > before->second) {
                announced += ParseNumber<int>(text->label->Text()).value_or(0);
            }
        }
        alphas = std::move(now);

        const auto* seasons = World::Get().Find<KyFishSeasonManager>();
        const KyFishSeason* running = seasons ? seasons->GetCurrentSeason() : nullptr;
        // A season that follows itself sets its clock back below zero.
        if (running && (running != season || (running->elapsedTime < 0 && seasonClock >= 0))) ++seasonsBegun;
        season = running;
        seasonClock = running ? running->elapsedTime : 0;

        const bool wasPlaying = std::exchange(isVideoPlaying, IsVisible("HouseClip"));
        if (isVideoPlaying && !wasPlaying) ++videosBegun;
    }
};

std::shared_ptr<Ledger> openLedger;

const Ledger& TheLedger() {
    if (!openLedger) throw UsageError("the ledger has not been opened");
    return *openLedger;
}

std::string Imbalance(Driver& /*driver*/) {
    const Ledger& ledger = TheLedger();
    const KyPlayerProfile* profile = LoadedProfile();
    if (!profile) throw Failure("the profile is not loaded");
    // Opened at 1000 gold and 50 experience, with 80 experience now and 45 announced, the books
    // expect 1000 - 30 + 45 = 1015. Holding 1020 gives 5; a negative result means gold is short.
    const std::int64_t expected = ledger.goldAtOpening - (profile->Xp() - ledger.xpAtOpening) + ledger.announced;
    return std::to_string(profile->Gold() - expected);
}

std::string SeasonName(Driver& /*driver*/) {
    const auto* seasons = World::Get().Find<KyFishSeasonManager>();
    const KyFishSeason* running = seasons ? seasons->GetCurrentSeason() : nullptr;
    return running ? running->config.name : "";
}

}  // namespace

void OpenLedger(Driver& driver) {
    if (!driver.WaitUntil(LoadedProfile)) throw Failure("the profile was never loaded");
    auto ledger = std::make_shared<Ledger>();
    ledger->goldAtOpening = LoadedProfile()->Gold();
    ledger->xpAtOpening = LoadedProfile()->Xp();
    // This first look only records what is already on the screen. The counts are then cleared,
    // because the opening gold is the starting point and a season or video under way did not begin
    // after it.
    ledger->Watch();
    ledger->announced = 0;
    ledger->seasonsBegun = 0;
    ledger->videosBegun = 0;
    openLedger = ledger;
    // The watcher shares ownership, so its ledger lives on even when a later opening replaces
    // openLedger.
    driver.watchers.emplace_back([ledger] { ledger->Watch(); });
}

// An unknown text gives an empty Query, but an unknown property after "profile." throws UsageError
// here.
Query ParseGameQuery(std::string_view text) {
    if (text == "fish") return FishCount;
    if (text == "fish.ids") return FishIds;
    if (text == "fish.origins") return FishOrigins;
    if (text == "ledger") return Imbalance;
    if (text == "season") return SeasonName;
    // TheLedger is called when the query runs, so the text may be parsed before the ledger is
    // opened.
    if (text == "seasons") return [](Driver&) { return std::to_string(TheLedger().seasonsBegun); };
    if (text == "videos") return [](Driver&) { return std::to_string(TheLedger().videosBegun); };
    if (const auto seat = SeatNamedIn(text)) return [seat](Driver&) { return SeatGold(*seat); };
    if (const auto seat = SeatNamedIn(text, "won")) {
        return [seat](Driver&) { return std::to_string(SeatAt(*seat).uncollectedGold); };
    }
    if (const auto seat = SeatNamedIn(text, "claimed")) {
        return [seat](Driver&) {
            // A seat whose player is not a KyPlayerOnline reports 0 rather than failing.
            const auto* online = dynamic_cast<const KyPlayerOnline*>(&SeatAt(*seat));
            return std::to_string(online ? online->claimedKills : 0);
        };
    }
    if (text.starts_with(kProfilePrefix)) return [name = PropertyName(text)](Driver&) { return ReadProfile(name); };
    return {};
}

// A seat's gold is checked for being an integer here; whether a value suits a profile property
// shows only when the assignment runs.
std::function<void(Driver&)> ParseAssignment(std::string_view target, std::string_view value) {
    if (const auto seat = SeatNamedIn(target)) {
        const auto gold = ParseNumber<int>(value);
        if (!gold) throw UsageError("a seat's gold is an integer");
        return [seat, gold](Driver&) {
            SeatAt(*seat).SetGold(*gold);
            SeatAt(*seat).goldHudPanel->UpdateGold();
        };
    }
    // The value is copied because the text behind the view may be gone by the time this runs.
    return [name = PropertyName(target), text = std::string(value)](Driver& driver) {
        if (!driver.WaitUntil(LoadedProfile)) throw Failure("the profile was never loaded");
        if (!LoadedProfile()->SetByName(name, text)) throw UsageError("the value does not suit the property");
    };
}

}  // namespace sb::play
