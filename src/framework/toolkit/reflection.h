#pragma once

#include <optional>
#include <rttr/type>
#include <string>
#include <string_view>

// Values whose types are known only at run time. Types, members and constructors are those registered with RTTR; an
// array is a std::vector. RTTR is slow to compile, so include this only where it is needed.
namespace sb {

// "int", "string", "Vec2", "float[]", or a class's name without its namespaces.
std::string SimpleName(const rttr::type& type);
// The type of an array's items; none for any other type.
std::optional<rttr::type> ElementType(const rttr::type& type);
// An empty array, or an invalid variant. Arrays of bool, int, float, double, string and Vec2 are built in; any other
// needs a constructor registered with the policy `as_object`.
rttr::variant CreateArray(const rttr::type& type);

// Numbers, bool, char, string, enumerations, and any type with a registered converter from string.
bool ConvertsFromText(const rttr::type& type);
// Invalid when the text is no such value. Numbers are decimal, with a point; names may be in any letter case.
rttr::variant FromText(std::string_view text, const rttr::type& type);
// As TextForm would; an object answers through its registered ToString. No value gives an empty text.
std::string ToText(const rttr::variant& value);

// One public data member of a type, or none. Fields and getter/setter pairs are alike to RTTR.
class FieldPropertyInfo {
public:
    FieldPropertyInfo() = default;
    explicit FieldPropertyInfo(const rttr::property& member);
    // An instance member, in any letter case unless one is spelled just so. Throws std::runtime_error without one.
    FieldPropertyInfo(const rttr::type& type, std::string_view name);

    // The index picks an item of a member that is an array or a map. An object, value or index that does not fit the
    // member throws std::invalid_argument.
    rttr::variant GetValue(rttr::instance obj) const;
    rttr::variant GetValue(rttr::instance obj, const rttr::variant& index) const;
    void SetValue(rttr::instance obj, const rttr::variant& value) const;
    void SetValue(rttr::instance obj, const rttr::variant& value, const rttr::variant& index) const;

    bool IsInfoNull() const { return !memberInfo; }
    std::string Name() const;
    std::optional<rttr::type> FieldPropertyType() const;
    // "float speed".
    std::string ToString() const;

    std::optional<rttr::property> memberInfo;

private:
    void Require(bool fits) const;
};

namespace Nq4::Extensions {

// Numbers and names become enumerations, and arrays are converted item by item. Throws std::invalid_argument.
rttr::variant ChangeType(const rttr::variant& instance, const rttr::type& toType);

}  // namespace Nq4::Extensions
}  // namespace sb
