#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace sb {

// A number of a data file, which a damaged one may hold past what its field counts in. Such a number throws
// std::out_of_range ("a number is out of range"), and what is not a number throws the JSON library's type error.
float FloatOf(const nlohmann::json& number);
// A whole number; one with a fraction is cut to its whole part, as a plain conversion would.
int IntOf(const nlohmann::json& number);

// The member of an object, or the fallback where it has none.
float FloatOf(const nlohmann::json& object, std::string_view key, float fallback);
int IntOf(const nlohmann::json& object, std::string_view key, int fallback);

}  // namespace sb
