/*
 * Registers the console's own functions with RTTR under one class and gives that class to the
 * interpreter as a provider of static commands.
 */
#include "devconsole/builtin_commands.h"

#include <rttr/registration>

#include "devconsole/console_commands.h"
#include "devconsole/console_window.h"

namespace sb {
namespace {

using namespace DUvavaveza;

struct BuiltInCommands {};

void Close() {
    ConsoleWindow::Instance().Show(ConsoleWindow::ShowMode::Hide);
}

std::string HelpOn(const std::string& command) {
    return ConsoleCommands::GetCommandHelp(command);
}

rttr::type Describe() {
    rttr::registration::class_<BuiltInCommands> commands("Console");
    commands.method("Close", &Close)(Description("Closes this console."));
    commands.method("Clear", &ConsoleWindow::Clear)(Description("Clears this console's content."));
    commands.method("Help", &ConsoleCommands::GetAllCommandHelps)(Description("Lists the available commands."));
    // Shares its name with the method above, so the two become overloads: "help" fits the first,
    // "help close" this one.
    commands.method("Help", &HelpOn)(rttr::parameter_names("command"), Description("Tells more about one command."),
                                     CmdDetail("Quote a text that has blanks; a [command] stands for its answer."));
    return rttr::type::get<BuiltInCommands>();
}

}  // namespace

void AddBuiltInCommands() {
    // Static, so that the RTTR registration runs once, while the commands can still be added again
    // after RemoveAllCommands.
    static const rttr::type provider = Describe();
    if (!ConsoleCommands::GetCommand("close")) ConsoleCommands::AddCommandProvider({}, provider);
}

}  // namespace sb
