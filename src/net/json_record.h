#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sb {

class JsonRecord;

// A variable that has a JSON form.
using JsonSlot = std::variant<bool*, int*, std::int64_t*, float*, std::string*, std::vector<int>*, JsonRecord*>;

// A record that travels as a JSON object with one key for each field it lists.
class JsonRecord {
public:
    struct Field {
        std::string_view key;
        JsonSlot slot;
    };
    using Fields = std::vector<Field>;

    virtual ~JsonRecord() = default;

    // Its own fields, then those it inherits.
    virtual Fields ListFields() = 0;

protected:
    static Fields Join(Fields own, const Fields& inherited);
};

// Throws when the text is not JSON, or nests deeper than any message does: trees are copied and written recursively.
nlohmann::json ParseJson(std::string_view text);

// Throw when a value does not fit its variable. Absent keys, and null texts and arrays, leave a field as it is.
void ReadJsonTree(const nlohmann::json& tree, JsonSlot into);
void ReadJson(std::string_view text, JsonSlot into);

std::string WriteJson(JsonSlot from);

template <class T>
std::string ToJson(const T& value) {
    return WriteJson(const_cast<T*>(&value));  // one list of fields serves both ways; writing only reads through it
}

namespace KyUtils {

// A new T filled from its JSON text. Throws when the text is malformed.
template <class T>
T ToObject(std::string_view jsonText) {
    T value{};
    ReadJson(jsonText, &value);
    return value;
}

}  // namespace KyUtils
}  // namespace sb
