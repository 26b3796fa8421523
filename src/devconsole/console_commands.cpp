/*
 * Finds the RTTR method that a typed line names, converts the line's parameters and invokes it.
 * AddCommandProvider fills one map of overloads, shared by all functions here. Execute splits a
 * line, runs its nested commands, looks up the candidates and takes the first whose parameters all
 * convert. ExecuteCommand turns a ConsoleCommandException into an answer, and FindCommand turns it
 * into no result.
 */
#include "devconsole/console_commands.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/log.h"
#include "framework/parse.h"
#include "framework/toolkit/reflection.h"
#include "framework/toolkit/text_form.h"

namespace sb::DUvavaveza {
namespace {

using ConsoleCommands::Overloads;
using Filter = rttr::filter_item;
using Converter = bool (*)(const CommandParameters&, std::size_t&, rttr::variant&);

// Compared with the registered name before it is put in lower case, so the letter case has to
// match here.
constexpr std::array<std::string_view, 4> kNeverCommands = {"ToString", "Equals", "GetHashCode", "GetType"};
constexpr std::array<std::string_view, 4> kWordsForTrue = {"1", "yes", "on", "true"};
constexpr std::array<std::string_view, 4> kWordsForFalse = {"0", "no", "off", "false"};
constexpr std::size_t kRuleLength = 89;

// By lower-case name, which is also the order of the help.
std::map<std::string, Overloads>& ConsoleMethods() {
    // Made on first use, so a provider may be added even while other static objects are being
    // initialised.
    static std::map<std::string, Overloads> consoleMethods;
    return consoleMethods;
}

bool IsOneOf(std::string_view word, const std::array<std::string_view, 4>& words) {
    return std::ranges::count(words, word) > 0;
}

// Null both past the end and for a parameter that is no text, so callers need no range check of
// their own.
const std::string* TextAt(const CommandParameters& parameters, std::size_t index) {
    return index < parameters.size() ? parameters[index].AsText() : nullptr;
}

const CommandParameters* GroupAt(const CommandParameters& parameters, std::size_t index) {
    return index < parameters.size() ? parameters[index].AsGroup() : nullptr;
}

std::optional<Vec2> PairAt(const CommandParameters& parameters, std::size_t index) {
    const auto number = [&](std::size_t at) {
        const std::string* text = TextAt(parameters, at);
        return text ? ParseNumber<float>(*text) : std::nullopt;
    };
    const std::optional<float> x = number(index);
    const std::optional<float> y = number(index + 1);
    return x && y ? std::optional(Vec2(*x, *y)) : std::nullopt;
}

// Gives the typed Convert overloads one common signature, so that a single map can hold them. On
// failure neither `index` nor `value` changes.
template <class T>
bool ConvertOwn(const CommandParameters& parameters, std::size_t& index, rttr::variant& value) {
    T converted{};
    if (!ConsoleTypeConversion::Convert(parameters, index, converted)) return false;
    value = converted;
    return true;
}

Converter OwnConverter(const rttr::type& type) {
    static const std::map<rttr::type, Converter> methods = {{rttr::type::get<bool>(), ConvertOwn<bool>},
                                                            {rttr::type::get<Vec2>(), ConvertOwn<Vec2>}};
    const auto found = methods.find(type);
    return found == methods.end() ? nullptr : found->second;
}

// Invalid unless the whole group converts.
rttr::variant ConvertToArray(const CommandParameters& group, const rttr::type& arrayType) {
    const std::optional<rttr::type> itemType = ElementType(arrayType);
    rttr::variant array = itemType ? CreateArray(arrayType) : rttr::variant();
    // A valid array also means that itemType is set, which the loop below relies on.
    if (!array.is_valid()) return {};
    rttr::variant_sequential_view items = array.create_sequential_view();
    // Each item uses up exactly one parameter, a text or an inner group, so (1 2 3) needs three
    // slots.
    items.set_size(group.size());
    for (std::size_t index = 0; index < group.size();) {
        // ConvertToType moves `index` on, so the item's slot is remembered first.
        const std::size_t place = index;
        rttr::variant item;
        if (!ConsoleTypeConversion::ConvertToType(group, index, *itemType, item)) return {};
        items.set_value(place, item);
    }
    return array;
}

// Unwraps a shared pointer to the object it holds. The result refers to `provider`, which must
// outlive it; an empty variant gives an invalid instance.
rttr::instance TargetOf(const rttr::variant& provider) {
    const rttr::instance given(provider);
    return provider.get_type().is_wrapper() ? given.get_wrapped_instance() : given;
}

// A registered name wins over the "Class.Method" form. The result is a copy, so a command that
// empties the map while it runs does not take the caller's candidates away.
Overloads Candidates(const std::string& name) {
    if (const Overloads* registered = ConsoleCommands::GetCommand(name)) return *registered;
    Overloads found;
    if (const std::vector<std::string_view> parts = Split(name, "."); parts.size() == 2) {
        for (const rttr::method& method : ConsoleCommands::FindStaticMethods(parts[0], parts[1])) {
            found.push_back({{}, method});
        }
    }
    return found;
}

// A line that starts with a group is tried again with the group's elements for its parameters.
const CmdMethodInfo* FirstMatch(const Overloads& candidates, const CommandParameters& parameters,
                                ConsoleCommands::Arguments& arguments) {
    // The line as written is tried on every candidate before the second reading: "go (1 2)" is
    // first one group, then "go 1 2". Within a reading, the overload added first wins.
    std::vector<CommandParameters> readings{parameters};
    if (const CommandParameters* group = GroupAt(parameters, 1)) {
        // Starts with the command's name, because ParametersMatch passes over the first element.
        // `group` points into `parameters`, so growing `readings` does not disturb it.
        CommandParameters& spread = readings.emplace_back(1, parameters.front());
        spread.insert(spread.end(), group->begin(), group->end());
    }
    for (const CommandParameters& reading : readings) {
        for (const CmdMethodInfo& candidate : candidates) {
            const auto wanted = candidate.methodInfo.get_parameter_infos();
            if (ConsoleCommands::ParametersMatch(wanted, reading, arguments)) return &candidate;
        }
    }
    return nullptr;
}

std::string Help(const Overloads& overloads, bool withDetail) {
    const std::string rule = std::string(kRuleLength, '-') + "\n";
    std::string text = rule;
    for (const CmdMethodInfo& overload : overloads) {
        // Compares addresses to put an empty line between entries but not before the first. With
        // no overloads the loop is not entered, so front() is not called on an empty list.
        if (&overload != &overloads.front()) text += "\n";
        text += fmt::format("> {}\n> {}\n", overload.Declaration(), overload.BriefDescription());
        const std::string detail = overload.DetailDescription();
        if (withDetail && !detail.empty()) text += "> " + detail + "\n";
    }
    return text + rule;
}

}  // namespace

std::string CmdMethodInfo::Declaration() const {
    std::string parameters;
    for (const rttr::parameter_info& parameter : methodInfo.get_parameter_infos()) {
        if (!parameters.empty()) parameters += ", ";
        parameters += SimpleName(parameter.get_type()) + " " + parameter.get_name().to_string();
    }
    return methodInfo.get_name().to_string() + (parameters.empty() ? "()" : " (" + parameters + ")");
}

std::string CmdMethodInfo::BriefDescription() const {
    return methodInfo.get_metadata(CmdMarker::Description).to_string();
}

std::string CmdMethodInfo::DetailDescription() const {
    const rttr::variant marker = methodInfo.get_metadata(CmdMarker::Detail);
    // A method registered without CmdDetail has no such metadata, and the type check then leads to
    // an empty text.
    return marker.is_type<CmdDetailAttribute>() ? marker.get_value<CmdDetailAttribute>().Detail : "";
}

namespace ConsoleTypeConversion {

bool CanConvertTo(const rttr::type& type) {
    // An array is judged by its element type, in line with ConvertToArray, which converts item by
    // item.
    const rttr::type judged = ElementType(type).value_or(type);
    return ConvertsFromText(judged) || OwnConverter(judged);
}

// On success `index` has moved past what was used; on failure it stays, so a failed try costs
// nothing. A group is tried as an array first and goes to the type's own converter when that gives
// nothing.
bool ConvertToType(const CommandParameters& parameters, std::size_t& index, const rttr::type& toType,
                   rttr::variant& value) {
    value.clear();
    if (index >= parameters.size()) return false;
    const std::string* text = parameters[index].AsText();
    if (text) value = FromText(*text, toType);
    if (const CommandParameters* group = parameters[index].AsGroup()) value = ConvertToArray(*group, toType);
    if (value.is_valid()) {
        ++index;
        return true;
    }
    const Converter own = OwnConverter(toType);
    // Reached by a text only when FromText gave nothing, and then it fails. The own converter
    // moves `index` itself, so it is not raised here.
    return !text && own && own(parameters, index, value);
}

bool Convert(const CommandParameters& parameters, std::size_t& index, bool& value) {
    const std::string* text = TextAt(parameters, index);
    // A missing parameter, or one that is no text, becomes the empty word, which is in neither
    // list and so fails. "ON" counts as "on".
    const std::string word = text ? ToLowerAscii(*text) : "";
    value = IsOneOf(word, kWordsForTrue);
    if (!value && !IsOneOf(word, kWordsForFalse)) return false;
    ++index;
    return true;
}

bool Convert(const CommandParameters& parameters, std::size_t& index, Vec2& value) {
    const CommandParameters* group = GroupAt(parameters, index);
    const bool isPair = group && group->size() == 2;
    // A group of any other size also goes to the second branch, and fails there because a group is
    // not a text.
    const std::optional<Vec2> pair = isPair ? PairAt(*group, 0) : PairAt(parameters, index);
    value = pair.value_or(Vec2(0));
    // "(3 4)" is one parameter and "3 4" is two.
    if (pair) index += isPair ? 1 : 2;
    return pair.has_value();
}

}  // namespace ConsoleTypeConversion

namespace ConsoleCommands {

void AddCommandProvider(const rttr::variant& instance, std::optional<rttr::type> type) {
    const bool hasInstance = TargetOf(instance).is_valid();
    // The object's own class replaces any `type` passed in, even when the instance is held by a
    // pointer to a base.
    if (hasInstance) type = TargetOf(instance).get_derived_type();
    if (!type) return;

    std::string unsupported;
    // Without declared_only the methods inherited from base classes are included too, so an
    // instance also offers those.
    const Filter more = hasInstance ? Filter::instance_item : Filter::declared_only;
    for (const rttr::method& method : type->get_methods(Filter::public_access | Filter::static_item | more)) {
        const std::string name = method.get_name().to_string();
        if (IsOneOf(name, kNeverCommands)) continue;
        for (const rttr::parameter_info& parameter : method.get_parameter_infos()) {
            // The method is registered all the same: it shows up in the help, and each unsupported
            // parameter adds its name to the warning.
            if (!ConsoleTypeConversion::CanConvertTo(parameter.get_type())) unsupported += name + "\n";
        }
        // Methods whose names differ only in case end up as overloads of one command. The copied
        // variant keeps a shared pointer's provider alive.
        ConsoleMethods()[ToLowerAscii(name)].push_back({hasInstance ? instance : rttr::variant(), method});
    }
    if (unsupported.empty()) return;
    Log::Warning("WARNING!\n\nThe following console methods contain parameters with no supported conversion:\n\n{}",
                 unsupported);
}

void RemoveAllCommands() {
    // Also lets go of the shared pointers to providers, and leaves earlier results of GetCommand
    // dangling.
    ConsoleMethods().clear();
}

std::string ExecuteCommand(std::string_view cmd) {
    return ExecuteCommand(cmd, {});
}

std::string ExecuteCommand(std::string_view cmd, const rttr::variant& instance) {
    try {
        std::optional<CmdMethodInfo> ran;
        return Execute(cmd, instance, true, ran);
    } catch (const ConsoleCommandException& error) {
        return std::string("ERROR: ") + error.what();
    }
}

// A blank line gives no result either, since Execute then returns with `cmdInfo` reset.
std::optional<CmdMethodInfo> FindCommand(std::string_view cmd, const rttr::variant& instance) {
    try {
        std::optional<CmdMethodInfo> found;
        Execute(cmd, instance, false, found);
        return found;
    } catch (const ConsoleCommandException&) {
        return std::nullopt;
    }
}

std::string Execute(std::string_view command, const rttr::variant& instance, bool excute,
                    std::optional<CmdMethodInfo>& cmdInfo) {
    cmdInfo.reset();
    CommandParameters parameters = SplitParams(command);
    if (parameters.empty()) return {};
    // Nested commands run before the name is looked up, so an answer may even supply the name. In
    // "add [sum 1 2] 4" the answer of the inner command becomes the first parameter. It stays one
    // text, even with blanks in it, and an exception from it ends the whole line.
    for (CommandParameter& parameter : parameters) {
        if (const auto* nested = std::get_if<ConsoleCommandWrapper>(&parameter.value)) {
            // Separate from `cmdInfo`, which is to report only the outer command.
            std::optional<CmdMethodInfo> ran;
            parameter.value = Execute(nested->command, instance, true, ran);
        }
    }

    const std::string name = parameters.front().ToString();
    // A group in first place cannot name a command, so it ends in the exception below.
    const Overloads candidates = parameters.front().AsText() ? Candidates(name) : Overloads();
    if (candidates.empty()) throw ConsoleCommandException(fmt::format("Unknown command \"{}\"", name));

    Arguments arguments;
    const CmdMethodInfo* match = FirstMatch(candidates, parameters, arguments);
    if (!match) {
        throw ConsoleCommandException(
            fmt::format("Could not find matching parameter list for command \"{}\" with parameters [{}].", name,
                        JoinParams(parameters, 1)));
    }
    // Copied, because `match` points into `candidates`, which ends with this call.
    cmdInfo = *match;
    return excute ? ExecuteCmd(*match, instance, arguments) : std::string();
}

std::string ExecuteCmd(const CmdMethodInfo& mi, const rttr::variant& instance, const Arguments& arguments) {
    // Both choices are const references to lasting variants, so no temporary is made that `target`
    // would outlive.
    const rttr::instance target = TargetOf(instance.is_valid() ? instance : mi.instance);
    const rttr::variant result =
        mi.methodInfo.invoke_variadic(target, std::vector<rttr::argument>(arguments.begin(), arguments.end()));
    // RTTR answers an invalid variant when it could not make the call, while a void method gives a
    // valid one. This is not a ConsoleCommandException, so ExecuteCommand lets it through.
    if (!result.is_valid()) throw std::invalid_argument("the target or the arguments do not fit " + mi.Declaration());
    return ToText(result);
}

bool ParametersMatch(const rttr::array_range<rttr::parameter_info>& methodParameters,
                     const CommandParameters& parameters, Arguments& arguments) {
    // FirstMatch reuses the same list for each candidate, so what a failed try left behind must
    // go.
    arguments.clear();
    std::size_t index = 1;
    for (const rttr::parameter_info& wanted : methodParameters) {
        if (!ParseParameterType(wanted.get_type(), parameters, index, arguments.emplace_back())) return false;
    }
    // Leftover parameters rule the overload out: "gold 5 6" against one int stops at index 2 of 3.
    // Too few fail earlier, in ConvertToType, so default arguments are not filled in.
    return index >= parameters.size();
}

bool ParseParameterType(const rttr::type& type, const CommandParameters& parameters, std::size_t& index,
                        rttr::variant& value) {
    return ConsoleTypeConversion::ConvertToType(parameters, index, type, value);
}

std::vector<rttr::method> FindStaticMethods(std::string_view className, std::string_view methodName) {
    std::vector<rttr::method> found;
    for (const rttr::type& type : rttr::type::get_types()) {
        if (!EqualsIgnoringCase(SimpleName(type), className)) continue;
        for (const rttr::method& method : type.get_methods(Filter::public_access | Filter::static_item)) {
            if (EqualsIgnoringCase(method.get_name().to_string(), methodName)) found.push_back(method);
        }
        // The first type with that simple name decides, whether or not it has the method.
        break;
    }
    return found;
}

// The pointer leads into the map. Adding other commands leaves it valid, as a std::map does not
// move its entries, but adding an overload of the same name may move the elements of the vector.
const Overloads* GetCommand(std::string_view cmd) {
    const auto found = ConsoleMethods().find(ToLowerAscii(cmd));
    return found == ConsoleMethods().end() ? nullptr : &found->second;
}

std::vector<Overloads> GetAllCommands() {
    std::vector<Overloads> commands;
    for (const auto& [name, overloads] : ConsoleMethods()) commands.push_back(overloads);
    return commands;
}

std::string GetCommandHelp(std::string_view cmd) {
    const Overloads* overloads = GetCommand(cmd);
    return overloads ? Help(*overloads, true) : fmt::format("Command \"{}\" not found.", cmd);
}

std::string GetAllCommandHelps() {
    // Joined into one list, so that Help draws a single frame around all commands.
    Overloads all;
    for (const Overloads& overloads : GetAllCommands()) all.insert(all.end(), overloads.begin(), overloads.end());
    return Help(all, false);
}

}  // namespace ConsoleCommands
}  // namespace sb::DUvavaveza
