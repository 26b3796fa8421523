#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The side of the command interpreter that needs no reflection; console_commands.h has the rest.
namespace sb::DUvavaveza {

// An unknown command, or one that takes no such parameters.
class ConsoleCommandException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command in square or curly brackets, whose answer is to stand in its place.
struct ConsoleCommandWrapper {
    std::string command;
};

// One parameter of a line: a text, a nested command, or a group in parentheses.
struct CommandParameter {
    using Group = std::vector<CommandParameter>;

    // Null when it is something else.
    const std::string* AsText() const { return std::get_if<std::string>(&value); }
    const Group* AsGroup() const { return std::get_if<Group>(&value); }
    // A text as it is, "[command]" or "(first second)".
    std::string ToString() const;

    std::variant<std::string, ConsoleCommandWrapper, Group> value;
};

using CommandParameters = CommandParameter::Group;

namespace ConsoleCommands {

inline constexpr std::string_view kBlanks = " \t\n\v\f\r";

CommandParameters SplitParams(std::string_view text);
// Takes one parameter off the front of the text.
CommandParameter ParseCommandParameter(std::string_view& text);
// Those from `first` on, with a blank between them.
std::string JoinParams(const CommandParameters& parameters, std::size_t first = 0);

// The answer, or "ERROR: " and what is wrong with the line. What a command itself throws passes to the caller.
std::string ExecuteCommand(std::string_view cmd);

std::string GetCommandHelp(std::string_view cmd);
std::string GetAllCommandHelps();

}  // namespace ConsoleCommands
}  // namespace sb::DUvavaveza
