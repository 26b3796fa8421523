#pragma once

#include <optional>
#include <rttr/type>

#include "devconsole/command_line.h"
#include "engine/math/math.h"

// Commands are the public methods that a provider has registered with RTTR, in any letter case:
//
//     rttr::registration::class_<Cheats>("Cheats").method("Gold", &Cheats::Gold)(
//         rttr::parameter_names("amount"), Description("Gives the player gold."));
//     ConsoleCommands::AddCommandProvider(std::make_shared<Cheats>());
//
// A static method of any registered class is also a command, as "Class.Method". Main thread only.
namespace sb::DUvavaveza {

enum class CmdMarker { Description, Detail };

// A command's line in the list of all commands.
inline auto Description(std::string text) {
    return rttr::detail::metadata(CmdMarker::Description, std::move(text));
}

// What only the command's own help adds.
struct CmdDetailAttribute {
    std::string Detail;
};

inline auto CmdDetail(std::string text) {
    return rttr::detail::metadata(CmdMarker::Detail, CmdDetailAttribute{std::move(text)});
}

// One overload of a command.
struct CmdMethodInfo {
    // "Gold (int amount)".
    std::string Declaration() const;
    std::string BriefDescription() const;
    std::string DetailDescription() const;

    // A pointer or shared pointer to the provider; invalid for a type's static methods.
    rttr::variant instance;
    rttr::method methodInfo;
};

// Each converts the parameters from `index` on to one value and moves `index` past them, or answers false.
namespace ConsoleTypeConversion {

bool CanConvertTo(const rttr::type& type);
// A text goes to FromText. A group fills an array, or goes to the converter below for its type.
bool ConvertToType(const CommandParameters& parameters, std::size_t& index, const rttr::type& toType,
                   rttr::variant& value);

// "1", "yes", "on", "true" and their opposites.
bool Convert(const CommandParameters& parameters, std::size_t& index, bool& value);
// A group of two numbers, or two loose ones.
bool Convert(const CommandParameters& parameters, std::size_t& index, Vec2& value);

}  // namespace ConsoleTypeConversion

namespace ConsoleCommands {

using Overloads = std::vector<CmdMethodInfo>;
using Arguments = std::vector<rttr::variant>;

// With an instance, all the public methods of its own type; without, the static ones that `type` declares. Commands
// last as long as the process, so a provider that does not must be given as a shared pointer.
void AddCommandProvider(const rttr::variant& instance, std::optional<rttr::type> type = std::nullopt);
void RemoveAllCommands();

// A given instance is the target in place of the command's own provider.
std::string ExecuteCommand(std::string_view cmd, const rttr::variant& instance);
// The overload that the line would run. Its nested commands do run.
std::optional<CmdMethodInfo> FindCommand(std::string_view cmd, const rttr::variant& instance = {});
// Throws ConsoleCommandException.
std::string Execute(std::string_view command, const rttr::variant& instance, bool excute,
                    std::optional<CmdMethodInfo>& cmdInfo);
std::string ExecuteCmd(const CmdMethodInfo& mi, const rttr::variant& instance, const Arguments& arguments);

// The first parsed parameter is the command's name, and is passed over.
bool ParametersMatch(const rttr::array_range<rttr::parameter_info>& methodParameters,
                     const CommandParameters& parameters, Arguments& arguments);
bool ParseParameterType(const rttr::type& type, const CommandParameters& parameters, std::size_t& index,
                        rttr::variant& value);
std::vector<rttr::method> FindStaticMethods(std::string_view className, std::string_view methodName);

// Null for an unknown name.
const Overloads* GetCommand(std::string_view cmd);
// By name.
std::vector<Overloads> GetAllCommands();

}  // namespace ConsoleCommands
}  // namespace sb::DUvavaveza
