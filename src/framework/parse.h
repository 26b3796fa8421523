#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sb {

// The text without the given characters at either end.
std::string_view Trim(std::string_view text, std::string_view blanks = " ");

// With A to Z in lower case, whatever the locale.
std::string ToLower(std::string text);

// The pieces between the separators, empty ones too. They point into `text`.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator);

// The whole text as a finite decimal number, whatever the locale. Spaces around it and a sign are allowed.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace sb
