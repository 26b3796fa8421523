#include "play/game_probe.h"

#include <fmt/format.h>

#include <set>

#include "framework/parse.h"
#include "gameplay/fish/fish.h"
#include "gameplay/fish/route.h"
#include "gameplay/seat/player_controller.h"
#include "play/driver.h"
#include "play/seats.h"
#include "profile/player_profile.h"
#include "ui/hud/gold_hud_panel.h"

namespace sb::play {
namespace {

constexpr std::string_view kProfilePrefix = "profile.";

// Null until it is loaded. Asking must not be what creates it.
KyPlayerProfile* LoadedProfile() {
    return KyPlayerProfile::IsInstanceValid() && KyPlayerProfile::Instance().IsLoaded() ? &KyPlayerProfile::Instance()
                                                                                        : nullptr;
}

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

// The N of "seat.N.gold".
std::optional<int> SeatNamedIn(std::string_view text) {
    constexpr int kSeatCount = 4;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (text == fmt::format("seat.{}.gold", seat)) return seat;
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
    std::multiset<int> ids;
    for (const KyFish* fish : LiveFish()) ids.insert(fish->fishIdentify);
    return fmt::format("{}", fmt::join(ids, " "));
}

std::string FishOrigins(Driver& /*driver*/) {
    std::set<std::string> origins;
    for (const KyFish* fish : LiveFish()) {
        // A fish on its own has no slot, whatever an earlier life in the pool has left there.
        const Vec3 slot = fish->groupID == -1 ? Vec3(0) : fish->posLocal;
        origins.insert(fmt::format("{}={}/{}/{:.2f},{:.2f}", fish->fishIdentify, fish->route ? fish->route->Name() : "",
                                   fish->groupID, slot.x, slot.y));
    }
    return fmt::format("{}", fmt::join(origins, " "));
}

}  // namespace

Query ParseGameQuery(std::string_view text) {
    if (text == "fish") return FishCount;
    if (text == "fish.ids") return FishIds;
    if (text == "fish.origins") return FishOrigins;
    if (const auto seat = SeatNamedIn(text)) return [seat](Driver&) { return SeatGold(*seat); };
    if (text.starts_with(kProfilePrefix)) return [name = PropertyName(text)](Driver&) { return ReadProfile(name); };
    return {};
}

std::function<void(Driver&)> ParseAssignment(std::string_view target, std::string_view value) {
    if (const auto seat = SeatNamedIn(target)) {
        const auto gold = ParseNumber<int>(value);
        if (!gold) throw UsageError("a seat's gold is an integer");
        return [seat, gold](Driver&) {
            SeatAt(*seat).SetGold(*gold);
            SeatAt(*seat).goldHudPanel->UpdateGold();
        };
    }
    return [name = PropertyName(target), text = std::string(value)](Driver& driver) {
        if (!driver.WaitUntil(LoadedProfile)) throw Failure("the profile was never loaded");
        if (!LoadedProfile()->SetByName(name, text)) throw UsageError("the value does not suit the property");
    };
}

}  // namespace sb::play
