#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sb::play {

class Driver;

// Reads one value off the running game. Throws Failure while there is no such value, as before the profile is loaded.
using Query = std::function<std::string(Driver&)>;

// "scene", "text:BtnPlay", "profile.gold"... Throws UsageError for one that is not known.
Query ParseQuery(std::string_view text);

// Whether a value stands in a relation to the wanted one. Two numbers are compared as numbers. Throws UsageError.
using Comparison = std::function<bool(const std::string& value)>;
Comparison ParseComparison(std::string_view relation, std::string_view wanted);

}  // namespace sb::play
