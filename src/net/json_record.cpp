/*
 * Converts variables to and from JSON by visiting the pointer that a JsonSlot holds: Reader checks
 * a tree and fills the variable, Writer builds the text directly. Records recurse through
 * ListFields, so one list of fields drives both ways. A throw midway leaves the fields read so far
 * changed, so the target is not to be used after one.
 */
#include "net/json_record.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

namespace sb {
namespace {

using Json = nlohmann::json;

constexpr int kMaxDepth = 32;

void Require(bool holds, const char* expected) {
    if (!holds) throw std::runtime_error(fmt::format("expected {}", expected));
}

template <class Integer>
void ReadInteger(const Json& tree, Integer& value) {
    // The checks come before get, which would narrow silently: 3,000,000,000 does not fit an int
    // and throws. Unsigned values are tested as such, or 2^64 - 1 would pass as -1. A number
    // written 5.0 counts as a float and is refused.
    Require(tree.is_number_integer(), "an integer");
    Require(tree.is_number_unsigned() ? std::in_range<Integer>(tree.get<std::uint64_t>())
                                      : std::in_range<Integer>(tree.get<std::int64_t>()),
            "a smaller integer");
    value = tree.get<Integer>();
}

struct Reader {
    void operator()(bool* value) const { *value = tree.get<bool>(); }
    void operator()(int* value) const { ReadInteger(tree, *value); }
    void operator()(std::int64_t* value) const { ReadInteger(tree, *value); }

    void operator()(float* value) const {
        // The range is tested as a double, because a value such as 1e39 has no finite float to
        // become.
        Require(tree.is_number() && std::abs(tree.get<double>()) <= std::numeric_limits<float>::max(), "a number");
        *value = tree.get<float>();
    }

    void operator()(std::string* value) const {
        if (!tree.is_null()) *value = tree.get<std::string>();
    }

    void operator()(std::vector<int>* values) const {
        if (tree.is_null()) return;
        Require(tree.is_array(), "an array");
        values->clear();
        for (const Json& element : tree) ReadInteger(element, values->emplace_back());
    }

    void operator()(JsonRecord* record) const {
        Require(tree.is_object(), "an object");
        // Keys that the record does not list are ignored.
        for (const auto& [key, slot] : record->ListFields()) {
            if (const auto found = tree.find(key); found != tree.end()) ReadJsonTree(*found, slot);
        }
    }

    const Json& tree;
};

struct Writer {
    // Serves bool, int and int64, which fmt prints just as JSON spells them; the other types need
    // their own overloads.
    std::string operator()(const auto* plain) const { return fmt::to_string(*plain); }
    std::string operator()(float* value) const { return std::isfinite(*value) ? fmt::to_string(*value) : "null"; }
    std::string operator()(std::vector<int>* values) const { return fmt::format("[{}]", fmt::join(*values, ",")); }

    std::string operator()(std::string* value) const {
        // dump adds the quotes and escapes. Bytes that are not valid UTF-8 become the replacement
        // character, where the default handler would throw.
        return Json(*value).dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    std::string operator()(JsonRecord* record) const {
        std::vector<std::string> members;
        for (const auto& [key, slot] : record->ListFields()) {
            members.push_back(fmt::format("\"{}\":{}", key, WriteJson(slot)));
        }
        return fmt::format("{{{}}}", fmt::join(members, ","));
    }
};

}  // namespace

JsonRecord::Fields JsonRecord::Join(Fields own, const Fields& inherited) {
    own.insert(own.end(), inherited.begin(), inherited.end());
    return own;
}

Json ParseJson(std::string_view text) {
    // The callback runs during the parse, so a text that nests too deep is given up before its
    // tree is complete.
    return Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
        Require(depth <= kMaxDepth, "less nesting");
        return true;
    });
}

void ReadJsonTree(const Json& tree, JsonSlot into) {
    std::visit(Reader{tree}, into);
}

void ReadJson(std::string_view text, JsonSlot into) {
    ReadJsonTree(ParseJson(text), into);
}

std::string WriteJson(JsonSlot from) {
    return std::visit(Writer{}, from);
}

}  // namespace sb
