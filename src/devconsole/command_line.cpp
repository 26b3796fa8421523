/*
 * Parses a command line into texts, nested commands and groups, and writes them back as text.
 * SplitParams calls ParseCommandParameter until nothing is left, and a group's inside goes through
 * SplitParams again. Nested commands are only stored here, not run.
 */
#include "devconsole/command_line.h"

#include "framework/parse.h"

namespace sb::DUvavaveza {
namespace {

using ConsoleCommands::kBlanks;

constexpr std::size_t kNone = std::string_view::npos;

// The text between the first character and the one at `close`; `text` is left with what follows.
std::string_view TakeEnclosed(std::string_view& text, std::size_t close) {
    const std::string_view inside = text.substr(1, close - 1);
    text = Trim(text.substr(close + 1), kBlanks);
    return inside;
}

// Starts past the opening quote and passes over quotes that follow a backslash. Gives kNone when
// the quote is never closed.
std::size_t FindClosingQuote(std::string_view text) {
    std::size_t at = text.find('"', 1);
    while (at != kNone && text[at - 1] == '\\') at = text.find('"', at + 1);
    return at;
}

// Counts depth, so "[a [b] c] d" closes at 8 and not at 5. Brackets inside quotes count as well.
std::size_t FindClosingBracket(std::string_view text, char close) {
    int depth = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == text.front()) ++depth;
        if (text[at] == close && --depth == 0) return at;
    }
    return kNone;
}

// Where the quote, bracket or parenthesis that the text starts with is closed.
std::size_t FindClose(std::string_view text) {
    switch (text.empty() ? ' ' : text.front()) {
        case '"': return FindClosingQuote(text);
        case '[': return FindClosingBracket(text, ']');
        case '{': return FindClosingBracket(text, '}');
        case '(': return text.find(')');
        default: return kNone;
    }
}

// Drops a backslash only where a quote follows; any other backslash stays.
std::string Unescape(std::string_view quoted) {
    std::string text;
    for (; !quoted.empty(); quoted.remove_prefix(1)) {
        if (!quoted.starts_with("\\\"")) text += quoted.front();
    }
    return text;
}

}  // namespace

std::string CommandParameter::ToString() const {
    if (const std::string* text = AsText()) return *text;
    if (const Group* group = AsGroup()) return "(" + ConsoleCommands::JoinParams(*group) + ")";
    return "[" + std::get<ConsoleCommandWrapper>(value).command + "]";
}

CommandParameters ConsoleCommands::SplitParams(std::string_view text) {
    CommandParameters parameters;
    // Trimming first makes a line of blanks give no parameters instead of one empty text. From
    // then on each call takes at least one character, so the loop ends.
    for (text = Trim(text, kBlanks); !text.empty();) parameters.push_back(ParseCommandParameter(text));
    return parameters;
}

CommandParameter ConsoleCommands::ParseCommandParameter(std::string_view& text) {
    text = Trim(text, kBlanks);
    // Without a closing character the text is read as a plain word, its opening character
    // included.
    if (const std::size_t close = FindClose(text); close != kNone) {
        // Must be read before TakeEnclosed moves `text` on.
        const char open = text.front();
        const std::string_view inside = TakeEnclosed(text, close);
        if (open == '"') return {Unescape(inside)};
        if (open == '(') return {SplitParams(inside)};
        return {ConsoleCommandWrapper{std::string(Trim(inside, kBlanks))}};
    }
    const std::string_view word = text.substr(0, text.find(' '));
    text = Trim(text.substr(word.size()), kBlanks);
    return {std::string(word)};
}

std::string ConsoleCommands::JoinParams(const CommandParameters& parameters, std::size_t first) {
    std::string text;
    for (std::size_t i = first; i < parameters.size(); ++i) text += (i > first ? " " : "") + parameters[i].ToString();
    return text;
}

}  // namespace sb::DUvavaveza
