/*
 * Cuts text into pieces and reads numbers from it. The pieces are views into the caller's text,
 * which must outlive them. ParseNumbers holds each word of a list to ParseNumber, which builds on
 * TakeNumber.
 */
#include "bake/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "bake/error.h"

namespace sb::bake {

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    for (size_t start = text.find_first_not_of(separators); start != text.npos;) {
        const size_t end = std::min(text.find_first_of(separators, start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

std::optional<double> TakeNumber(std::string_view& text) {
    // from_chars does not accept a leading plus.
    const char* start = text.data() + (text.starts_with('+') ? 1 : 0);
    double value = 0;
    const auto [end, error] = std::from_chars(start, text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", which are refused here; on failure `text` stays as it
    // was.
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    // Stops where the number does: "1.5.5" gives 1.5 and leaves ".5", as tightly written path data
    // needs.
    text.remove_prefix(end - text.data());
    return value;
}

double ParseNumber(std::string_view word) {
    std::string_view rest = word;
    const std::optional<double> value = TakeNumber(rest);
    if (!value || !rest.empty()) throw BakeError("\"{}\" is not a number", word);
    return *value;
}

std::vector<double> ParseNumbers(std::string_view text) {
    std::vector<double> numbers;
    for (std::string_view word : Split(text, ", \t\r\n")) numbers.push_back(ParseNumber(word));
    return numbers;
}

}  // namespace sb::bake
