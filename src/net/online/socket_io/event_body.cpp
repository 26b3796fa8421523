/*
 * Converts an event body between JSON text and a name with a list of arguments. Arguments stay
 * JSON text throughout: reading dumps each one back to text, and writing inserts the texts as they
 * are, so they must already be valid JSON. ReadBody reports a wrong shape by throwing, which both
 * Deserialize forms turn into an empty optional.
 */
#include "net/online/socket_io/event_body.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace sb::KyNetSocket {
namespace {

JsonEncodedEventMessage ReadBody(const nlohmann::json& tree) {
    JsonEncodedEventMessage body;
    // Throws when the tree is not an object.
    const auto& members = tree.get_ref<const nlohmann::json::object_t&>();
    if (const auto name = members.find("name"); name != members.end()) ReadJsonTree(name->second, &body.name);
    // Missing or null arguments give an empty list, while any other value that is not an array
    // throws below.
    if (const auto args = members.find("args"); args != members.end() && !args->second.is_null()) {
        // A string argument keeps its quotes in the dumped text, so it can be parsed again.
        for (const auto& arg : args->second.get_ref<const nlohmann::json::array_t&>()) body.args.push_back(arg.dump());
    }
    return body;
}

}  // namespace

JsonEncodedEventMessage::JsonEncodedEventMessage(std::string eventName, const std::vector<JsonText>& payloads)
    : name(std::move(eventName)) {
    for (const JsonText& payload : payloads) args.push_back(payload.text);
}

std::optional<JsonEncodedEventMessage> JsonEncodedEventMessage::Deserialize(std::string_view jsonString) {
    try {
        return ReadBody(ParseJson(jsonString));
    } catch (const std::exception& failure) {
        Log::Error("{}", failure.what());
        return std::nullopt;
    }
}

std::optional<JsonEncodedEventMessage> JsonEncodedEventMessage::DeserializeTree(const nlohmann::json& tree) {
    try {
        return ReadBody(tree);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string JsonEncodedEventMessage::ToJsonString() const {
    // Doubled braces print as single ones. The name 4 with the argument {"x":1} gives
    // {"name":"4","args":[{"x":1}]}.
    return fmt::format(R"({{"name":{},"args":[{}]}})", ToJson(name), fmt::join(args, ","));
}

}  // namespace sb::KyNetSocket
