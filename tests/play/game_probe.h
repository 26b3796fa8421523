#pragma once

#include <functional>
#include <string_view>

#include "play/queries.h"

// The commands and queries that know the game's own classes. The rest of the driver knows only the engine.
namespace sb::play {

// "profile.NAME", "seat.N.gold", "fish", "fish.ids", "fish.origins", "season", "seasons" or "ledger"; empty for any
// other text.
Query ParseGameQuery(std::string_view text);

// What writes a value to "profile.NAME", waiting for the profile to load. Throws UsageError for a bad name or value.
std::function<void(Driver&)> ParseAssignment(std::string_view target, std::string_view value);

// Opens the books of the player's gold and of the seasons begun, once the profile is loaded; opened again, they start
// afresh. The queries "ledger" and "seasons" read them.
void OpenLedger(Driver& driver);

}  // namespace sb::play
