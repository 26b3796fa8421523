/*
 * Splits one line into a keyword, further words and name=value options, and hands the options out
 * on request. Taking an option removes it, so whatever remains when the reader is done is an
 * option it did not know, which CheckAllTaken reports.
 */
#include "bake/audio/statement.h"

#include "bake/error.h"
#include "bake/text.h"

namespace sb::bake {

double Range::Check(double value) const {
    if (value < least || value > most) throw BakeError("{} is not between {} and {}", value, least, most);
    return value;
}

// The line must hold at least one word, and its text must outlive the statement, which keeps views
// into it.
Statement::Statement(std::string_view line) {
    for (std::string_view word : Split(line)) {
        const size_t equals = word.find('=');
        // The first word is the keyword even if it contains "=".
        if (words.empty() || equals == word.npos) {
            words.push_back(word);
        } else if (!options.emplace(word.substr(0, equals), word.substr(equals + 1)).second) {
            throw BakeError("{} is given twice", word.substr(0, equals));
        }
    }
    // Everything after the keyword as written, for patterns, which have their own syntax.
    rest = {Keyword().end(), line.end()};
}

std::span<const std::string_view> Statement::WordsFrom(size_t index) const {
    if (index >= words.size()) throw BakeError("something is missing after \"{}\"", words.back());
    return std::span(words).subspan(index);
}

std::string_view Statement::TakeText(std::string_view name, std::string_view fallback) {
    // Extracting removes the option, so a second call would return the fallback.
    const auto option = options.extract(name);
    return option ? option.mapped() : fallback;
}

double Statement::TakeNumber(std::string_view name, double fallback, Range range) {
    return Has(name) ? TakeNumbers(name, {range}).front() : fallback;
}

std::vector<double> Statement::TakeNumbers(std::string_view name, const std::vector<Range>& ranges) {
    // Gives zeros, unchecked, so that callers can index the result without asking whether the
    // option was there.
    if (!Has(name)) return std::vector<double>(ranges.size());
    return Within(name, [&] {
        std::vector<double> numbers = ParseNumbers(TakeText(name, ""));
        if (numbers.size() != ranges.size()) throw BakeError("has {} numbers, not {}", numbers.size(), ranges.size());
        for (size_t i = 0; i < ranges.size(); ++i) ranges[i].Check(numbers[i]);
        return numbers;
    });
}

size_t Statement::Count(std::string_view name) const {
    return Has(name) ? Split(options.at(name), ",").size() : 0;
}

void Statement::CheckAllTaken() const {
    if (!options.empty()) throw BakeError("{} has no option \"{}\"", Keyword(), options.begin()->first);
}

}  // namespace sb::bake
