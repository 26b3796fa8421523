#include "play/game_probe.h"

#include <fmt/core.h>

#include "play/driver.h"
#include "profile/player_profile.h"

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

[[noreturn]] void NotConnected(std::string_view what) {
    throw Failure(fmt::format("{} is not connected to the game yet: see tests/play/game_probe.cpp", what));
}

std::string SeatGold(int /*seat*/) {
    NotConnected("seat.N.gold");
}

std::string FishCount(Driver& /*driver*/) {
    NotConnected("fish");
}

std::string FishIds(Driver& /*driver*/) {
    NotConnected("fish.ids");
}

}  // namespace

Query ParseGameQuery(std::string_view text) {
    constexpr int kSeatCount = 4;
    if (text == "fish") return FishCount;
    if (text == "fish.ids") return FishIds;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (text == fmt::format("seat.{}.gold", seat)) return [seat](Driver&) { return SeatGold(seat); };
    }
    if (text.starts_with(kProfilePrefix)) return [name = PropertyName(text)](Driver&) { return ReadProfile(name); };
    return {};
}

std::function<void(Driver&)> ParseAssignment(std::string_view target, std::string_view value) {
    return [name = PropertyName(target), text = std::string(value)](Driver& driver) {
        if (!driver.WaitUntil(LoadedProfile)) throw Failure("the profile was never loaded");
        if (!LoadedProfile()->SetByName(name, text)) throw UsageError("the value does not suit the property");
    };
}

void Autoplay(Driver& /*driver*/, double /*seconds*/) {
    NotConnected("autoplay");
}

}  // namespace sb::play
