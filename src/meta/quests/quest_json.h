#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sb {

// The numbers of a saved quest by name, in the order they were added. Its text is a flat JSON object in which a decimal
// point alone tells a time from an integer.
class QuestJson {
public:
    using Number = std::variant<std::int64_t, double>;

    // Throws unless the text is a JSON object. Members that are not numbers are left out.
    static QuestJson Parse(std::string_view text);
    std::string ToText() const;

    // Throw when the member is missing, or is a number of the other kind.
    int Int(std::string_view name) const;
    float Float(std::string_view name) const;

    void Set(std::string_view name, Number value);
    void Clear() { members_.clear(); }

private:
    struct Member {
        std::string name;
        Number value;
    };

    const Number& At(std::string_view name) const;

    std::vector<Member> members_;
};

}  // namespace sb
