#pragma once

#include <string>
#include <string_view>

namespace sb {

// Which lines of a table's text, besides the header, are not records.
struct LineRules {
    bool skipsComments = true;
    bool skipsBlankLines = false;
};

// What an empty cell means in a column of numbers.
enum class EmptyCell { Fails, IsZero };

// Walks a table's text: one header line, then a record to a line, its cells between single tabs and never quoted. The
// last cell takes the rest of its line. Malformed text throws a std::runtime_error that gives the line and the reason.
class TableReader {
public:
    TableReader(std::string_view text, LineRules rules, std::size_t columnCount);

    // Moves to the next record; false at the end of the text.
    bool NextRecord();
    // That of the present record, from 1 for the header.
    int LineNumber() const { return lineNumber_; }

    // Each takes the record's next cell.
    void Read(std::string& field, std::string_view column, EmptyCell emptyCell);
    void Read(int& field, std::string_view column, EmptyCell emptyCell);
    void Read(float& field, std::string_view column, EmptyCell emptyCell);

private:
    std::string_view TakeLine();
    std::string_view TakeCell();
    template <class Number>
    Number TakeNumber(std::string_view column, EmptyCell emptyCell, std::string_view expected);
    [[noreturn]] void Fail(std::string_view reason) const;

    std::string_view text_;  // after the present line
    std::string_view line_;  // from its next cell on
    LineRules rules_;
    std::size_t columnCount_;
    std::size_t cellsLeft_ = 0;
    int lineNumber_ = 0;
};

}  // namespace sb
