#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace sb::bake {

inline constexpr std::string_view kBlanks = " \t\r\n";

// The non-empty pieces of `text` between any of the `separators`.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators = kBlanks);

// Takes a number from the front of `text`, if one is there.
std::optional<double> TakeNumber(std::string_view& text);

// Reads a word that must be one number and nothing else.
double ParseNumber(std::string_view word);

// Reads numbers separated by blanks or commas.
std::vector<double> ParseNumbers(std::string_view text);

}  // namespace sb::bake
