/*
 * Turns a JSON object's numbers into a QuestJson and back, keeping whole numbers and those with a
 * point apart. Parse drives NumberReader, whose handlers collect the numbers or stop the parse by
 * returning false; ToText writes the members in their stored order. Int and Float each accept only
 * their own form, so the writer gives a double a point for Float to read back.
 */
#include "meta/quests/quest_json.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

namespace sb {
namespace {

// Picks the outermost object's numbers out of a parse. A parsed tree would not say how a number was written.
class NumberReader final : public nlohmann::json::json_sax_t {
public:
    bool start_object(std::size_t) override { return ++depth_ > 0; }
    bool end_object() override { return depth_-- > 0; }
    // Tests the depth before raising it, so an array is refused as the outermost value but
    // accepted inside the object.
    bool start_array(std::size_t) override { return depth_++ > 0; }
    bool end_array() override { return depth_-- > 0; }
    bool key(string_t& name) override {
        name_ = name;
        return true;
    }

    bool number_integer(number_integer_t value) override { return Take(value); }
    bool number_unsigned(number_unsigned_t value) override {
        return Take(std::in_range<std::int64_t>(value) ? static_cast<std::int64_t>(value) : 0);
    }
    bool number_float(number_float_t value, const string_t& text) override {
        // A number without a point, such as 1E5 or an integer too long for 64 bits, becomes the
        // integer 0.
        return text.find('.') != string_t::npos ? Take(value) : Take(std::int64_t{0});
    }

    bool null() override { return depth_ > 0; }
    bool boolean(bool) override { return depth_ > 0; }
    bool string(string_t&) override { return depth_ > 0; }
    bool binary(binary_t&) override { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override { return false; }

    QuestJson numbers;

private:
    bool Take(QuestJson::Number value) {
        // From {"a":1,"b":{"c":2}} only a is kept, since c sits at depth 2.
        if (depth_ == 1) numbers.Set(name_, value);
        return depth_ > 0;
    }

    int depth_ = 0;
    std::string name_;
};

std::string NumberText(std::int64_t value) {
    return std::to_string(value);
}

// The rounded text decides whether a point is needed: 299.99997 is not whole, yet comes out as "300".
std::string NumberText(double value) {
    std::string text = fmt::format("{:.7G}", value);
    // 20000000 prints as 2E+07 and becomes 2.0E+07. Without an exponent, find gives npos and min
    // picks the end of the text.
    if (text.find('.') == std::string::npos) text.insert(std::min(text.find('E'), text.size()), ".0");
    return text;
}

}  // namespace

QuestJson QuestJson::Parse(std::string_view text) {
    NumberReader reader;
    if (!nlohmann::json::sax_parse(text, &reader)) throw std::runtime_error("a saved quest is not a JSON object");
    // Returning a member of a local would copy it, hence the explicit move.
    return std::move(reader.numbers);
}

std::string QuestJson::ToText() const {
    std::string text = "{";
    for (const auto& [name, value] : members_) {
        if (text.size() > 1) text += ',';
        text += '"' + name + "\":" + std::visit([](auto number) { return NumberText(number); }, value);
    }
    return text + '}';
}

int QuestJson::Int(std::string_view name) const {
    return static_cast<int>(std::get<std::int64_t>(At(name)));
}

float QuestJson::Float(std::string_view name) const {
    return static_cast<float>(std::get<double>(At(name)));
}

// A name that is already there keeps its place and takes the new value, so a name repeated in a
// save ends with its last number.
void QuestJson::Set(std::string_view name, Number value) {
    const auto member = std::ranges::find(members_, name, &Member::name);
    if (member != members_.end()) {
        member->value = value;
    } else {
        members_.push_back({std::string(name), value});
    }
}

const QuestJson::Number& QuestJson::At(std::string_view name) const {
    const auto member = std::ranges::find(members_, name, &Member::name);
    if (member == members_.end()) throw std::runtime_error(fmt::format("a saved quest has no \"{}\"", name));
    return member->value;
}

}  // namespace sb
