#pragma once

#include <map>
#include <span>
#include <string_view>
#include <vector>

namespace sb::bake {

// The values that a number in a recipe may take.
struct Range {
    double least;
    double most;

    double Check(double value) const;
};

// One line of a recipe: a keyword, plain words, and options written name=value or name=value,value.
// Options are taken as they are understood, so that a misspelt one is noticed.
class Statement {
public:
    // `line` must not be blank, and must outlive the statement.
    explicit Statement(std::string_view line);

    std::string_view Keyword() const { return words.front(); }

    // The plain word at `index`, the keyword being 0; and all from there on, of which there must be one at least.
    std::string_view Word(size_t index) const { return WordsFrom(index).front(); }
    std::span<const std::string_view> WordsFrom(size_t index) const;

    // The line as written after the keyword.
    std::string_view Rest() const { return rest; }

    bool Has(std::string_view name) const { return options.contains(name); }
    std::string_view TakeText(std::string_view name, std::string_view fallback);
    double TakeNumber(std::string_view name, double fallback, Range range);

    // An option of one number for each of `ranges`; zeros when it is absent.
    std::vector<double> TakeNumbers(std::string_view name, const std::vector<Range>& ranges);

    // How many values an option has.
    size_t Count(std::string_view name) const;

    void CheckAllTaken() const;

private:
    std::vector<std::string_view> words;
    std::string_view rest;
    std::map<std::string_view, std::string_view> options;
};

}  // namespace sb::bake
