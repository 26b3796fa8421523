/*
 * Takes a line apart by moving one view along it, with blanks trimmed from both ends of what is
 * left. The views handed out point into the caller's text, which must outlive them.
 */
#include "play/words.h"

#include <fmt/core.h>

#include <utility>

#include "framework/parse.h"
#include "play/errors.h"

namespace sb::play {
namespace {

constexpr std::string_view kBlanks = " \t\r";

template <class Number>
Number Require(std::string_view word, std::string_view what) {
    if (const std::optional<Number> number = ParseNumber<Number>(word)) return *number;
    throw UsageError(fmt::format("expected {}, not \"{}\"", what, word));
}

}  // namespace

Words::Words(std::string_view line) : rest_(Trim(line, kBlanks)) {}

std::string_view Words::Next(std::string_view what) {
    // Takes all that is left, or throws if that is nothing; the tail is put back below. Of "wait
    // 2" the word is "wait" and "2" stays. A last word has no blank after it and leaves nothing.
    const std::string_view rest = Rest(what);
    const std::string_view word = rest.substr(0, rest.find_first_of(kBlanks));
    rest_ = Trim(rest.substr(word.size()), kBlanks);
    return word;
}

double Words::NextNumber(std::string_view what) {
    return Require<double>(Next(what), what);
}

int Words::NextInteger(std::string_view what) {
    return Require<int>(Next(what), what);
}

std::string_view Words::Rest() {
    return std::exchange(rest_, {});
}

std::string_view Words::Rest(std::string_view what) {
    if (AtEnd()) throw UsageError(fmt::format("expected {}", what));
    return Rest();
}

void Words::ExpectEnd() const {
    if (!AtEnd()) throw UsageError(fmt::format("unexpected \"{}\"", rest_));
}

}  // namespace sb::play
