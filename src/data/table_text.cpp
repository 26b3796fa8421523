/*
 * Cuts tab-separated text into records and cells without copying the text. The constructor takes
 * the header line, NextRecord puts the next record's line in line_, and each Read takes one cell
 * off its front. text_ and line_ are views, so the caller's text must outlive the reader.
 */
#include "data/table_text.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "framework/parse.h"

namespace sb {
namespace {

// Removes and returns what comes before the separator, or everything when there is none.
std::string_view TakeUntil(std::string_view& text, char separator) {
    const std::string_view piece = text.substr(0, text.find(separator));
    // The extra one is the separator. The last piece has none, so the size of the text is the
    // limit: "ab" loses 2 characters, not 3.
    text.remove_prefix(std::min(piece.size() + 1, text.size()));
    return piece;
}

}  // namespace

TableReader::TableReader(std::string_view text, LineRules rules, std::size_t columnCount)
    : text_(text), rules_(rules), columnCount_(columnCount) {
    TakeLine();
}

bool TableReader::NextRecord() {
    while (!text_.empty()) {
        line_ = TakeLine();
        const std::string_view content = Trim(line_, " \t");
        if (rules_.skipsComments && content.starts_with("//")) continue;
        if (rules_.skipsBlankLines && content.empty()) continue;
        // Judged untrimmed: where blank lines are not skipped, a line of tabs alone still counts
        // as a record of empty cells.
        if (line_.empty()) Fail("the line is empty");

        const auto cellCount = static_cast<std::size_t>(std::ranges::count(line_, '\t')) + 1;
        if (cellCount < columnCount_) Fail(fmt::format("found {} of {} cells", cellCount, columnCount_));
        cellsLeft_ = columnCount_;
        return true;
    }
    return false;
}

template <class Number>
Number TableReader::TakeNumber(std::string_view column, EmptyCell emptyCell, std::string_view expected) {
    const std::string_view cell = TakeCell();
    if (emptyCell == EmptyCell::IsZero && Trim(cell).empty()) return 0;
    const std::optional<Number> number = ParseNumber<Number>(cell);
    if (!number) Fail(fmt::format("{} is \"{}\", which is not {}", column, cell, expected));
    return *number;
}

void TableReader::Read(std::string& field, std::string_view /*column*/, EmptyCell /*emptyCell*/) {
    field = TakeCell();
}

void TableReader::Read(int& field, std::string_view column, EmptyCell emptyCell) {
    field = TakeNumber<int>(column, emptyCell, "an integer");
}

void TableReader::Read(float& field, std::string_view column, EmptyCell emptyCell) {
    field = TakeNumber<float>(column, emptyCell, "a number");
}

std::string_view TableReader::TakeLine() {
    ++lineNumber_;
    std::string_view line = TakeUntil(text_, '\n');
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

std::string_view TableReader::TakeCell() {
    // With 3 columns, a line of a, b, c and d between tabs reads as "a", "b" and then c and d with
    // their tab. The count starts at columnCount_, so a record allows that many reads and no more.
    return --cellsLeft_ == 0 ? line_ : TakeUntil(line_, '\t');
}

void TableReader::Fail(std::string_view reason) const {
    throw std::runtime_error(fmt::format("line {}: {}", lineNumber_, reason));
}

}  // namespace sb
