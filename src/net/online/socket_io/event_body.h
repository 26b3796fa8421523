#pragma once

#include <optional>

#include "net/json_record.h"

namespace sb::KyNetSocket {

// Any value that has a JSON form, as its text.
struct JsonText {
    template <class T>
    requires std::convertible_to<T*, JsonSlot> JsonText(const T& value) : text(ToJson(value)) {}

    std::string text;
};

// What an event frame carries: {"name": ..., "args": [...]}.
struct JsonEncodedEventMessage {
    JsonEncodedEventMessage() = default;
    JsonEncodedEventMessage(std::string eventName, JsonText payload)
        : name(std::move(eventName)), args{std::move(payload.text)} {}
    JsonEncodedEventMessage(std::string eventName, const std::vector<JsonText>& payloads);

    // None for what is not a body; the form that reads a text also logs why.
    static std::optional<JsonEncodedEventMessage> Deserialize(std::string_view jsonString);
    static std::optional<JsonEncodedEventMessage> DeserializeTree(const nlohmann::json& tree);

    std::string ToJsonString() const;

    // These throw when an argument is not a T.
    template <class T>
    T GetFirstArgAs() const {
        return args.empty() ? T{} : KyUtils::ToObject<T>(args.front());
    }

    template <class T>
    std::vector<T> GetArgsAs() const {
        std::vector<T> values;
        for (const std::string& arg : args) values.push_back(KyUtils::ToObject<T>(arg));
        return values;
    }

    std::string name;
    // The JSON text of each argument.
    std::vector<std::string> args;
};

}  // namespace sb::KyNetSocket
