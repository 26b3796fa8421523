/*
 * Turns text into values of a type known only at run time, turns such values back into text, and
 * reads and writes registered members of objects. The helpers, FromText and CreateArray report
 * failure as an invalid variant, which ChangeType and FieldPropertyInfo turn into exceptions.
 * ChangeType sends strings and enumerations through ToText and FromText, and calls itself for each
 * item of an array. FieldPropertyInfo does not call ChangeType, so a value must fit the member
 * before it is set.
 */
#include "framework/toolkit/reflection.h"

#include <fmt/core.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "framework/parse.h"
#include "framework/toolkit/text_form.h"

namespace sb {
namespace {

template <class T>
bool Is(const rttr::type& type) {
    return type == rttr::type::get<T>();
}

// Each default-made number only carries its type into the lambda. At most one type matches; the
// variant stays invalid if none does or the text does not parse.
template <class... Numbers>
rttr::variant ParseOneOf(std::string_view text, const rttr::type& type) {
    rttr::variant value;
    const auto parse = [&]<class Number>(Number) {
        if (!Is<Number>(type)) return;
        if (const std::optional<Number> number = ParseNumber<Number>(text)) value = *number;
    };
    (parse(Numbers{}), ...);
    return value;
}

// The comma makes each assignment count as true, so the fold stops at the first match.
template <class... Items>
rttr::variant ArrayOfOneOf(const rttr::type& type) {
    rttr::variant array;
    (void)((Is<std::vector<Items>>(type) && (array = std::vector<Items>(), true)) || ...);
    return array;
}

// An empty optional means that no listed type matched, which differs from a match whose text is
// empty, such as a null const char*.
template <class... Types>
std::optional<std::string> TextFormOfOneOf(const rttr::variant& value) {
    std::optional<std::string> text;
    (void)((value.is_type<Types>() && (text = TextForm(value.get_value<Types>()), true)) || ...);
    return text;
}

// Text that is a number is compared by value, other text by name. The result is a registered
// enumerator either way, so "7" is invalid when no enumerator equals 7.
rttr::variant ParseEnumerator(std::string_view text, const rttr::enumeration& enumeration) {
    const std::optional<std::int64_t> number = ParseNumber<std::int64_t>(text);
    for (const rttr::string_view& name : enumeration.get_names()) {
        rttr::variant value = enumeration.name_to_value(name);
        if (number ? value.to_int64() == *number : EqualsIgnoringCase(name.to_string(), Trim(text))) return value;
    }
    return {};
}

// Taken by value because convert changes the variant in place.
rttr::variant Converted(rttr::variant value, const rttr::type& type) {
    return value.convert(type) ? value : rttr::variant();
}

rttr::variant ConvertedArray(const rttr::variant& list, const rttr::type& type, const rttr::type& itemType) {
    rttr::variant array = CreateArray(type);
    if (!array.is_valid()) return array;
    rttr::variant_sequential_view items = array.create_sequential_view();
    for (const rttr::variant& item : list.create_sequential_view()) {
        // The view wraps its items, so each is unwrapped before ChangeType compares types. An item
        // that cannot be converted throws, so no partly filled array is returned.
        items.insert(items.end(), Nq4::Extensions::ChangeType(item.extract_wrapped_value(), itemType));
    }
    return array;
}

// A negative index fails the unsigned conversion. With 3 items, 2 is the last place and 3 gives
// none.
std::optional<std::size_t> Place(const rttr::variant& index, const rttr::variant_sequential_view& items) {
    bool isNumber = false;
    const std::uint64_t place = index.to_uint64(&isNumber);
    return isNumber && place < items.get_size() ? std::optional(place) : std::nullopt;
}

}  // namespace

std::string SimpleName(const rttr::type& type) {
    if (Is<std::string>(type)) return "string";
    if (Is<Vec2>(type)) return "Vec2";
    if (Is<Vec3>(type)) return "Vec3";
    if (Is<Vec4>(type)) return "Vec4";
    if (Is<Quat>(type)) return "Quat";
    // Nested arrays recurse, so a vector of float vectors is "float[][]".
    if (const std::optional<rttr::type> item = ElementType(type)) return SimpleName(*item) + "[]";
    const std::string name = type.get_name().to_string();
    // The search starts at the '<', so scopes inside template arguments are not taken for the
    // class's own: "a::Box<b::Item>" becomes "Box<b::Item>".
    const std::size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

std::optional<rttr::type> ElementType(const rttr::type& type) {
    const auto arguments = type.get_template_arguments();
    if (!type.is_sequential_container() || arguments.empty()) return std::nullopt;
    // A vector's template arguments are its item type and then its allocator.
    return *arguments.begin();
}

rttr::variant CreateArray(const rttr::type& type) {
    rttr::variant array = ArrayOfOneOf<bool, int, float, double, std::string, Vec2>(type);
    if (!array.is_valid()) array = type.create();
    // A constructor registered with another policy yields a pointer to the array, whose type
    // differs, and is turned down here.
    return array.get_type() == type ? array : rttr::variant();
}

bool ConvertsFromText(const rttr::type& type) {
    return type.is_arithmetic() || type.is_enumeration() || rttr::variant(std::string()).can_convert(type);
}

rttr::variant FromText(std::string_view text, const rttr::type& type) {
    // These types come before the arithmetic branch because char and bool are arithmetic too, yet
    // ParseOneOf is not given them. A char is not trimmed, so a single space is valid, while "
    // TRUE " is a bool and "1" is not.
    if (Is<std::string>(type)) return std::string(text);
    if (Is<char>(type)) return text.size() == 1 ? rttr::variant(text.front()) : rttr::variant();
    if (Is<bool>(type)) {
        const std::string word = ToLowerAscii(Trim(text));
        return word == "true" || word == "false" ? rttr::variant(word == "true") : rttr::variant();
    }
    if (type.is_enumeration()) return ParseEnumerator(text, type.get_enumeration());
    if (type.is_arithmetic()) {
        return ParseOneOf<signed char, unsigned char, short, unsigned short, int, unsigned, long, unsigned long,
                          long long, unsigned long long, float, double>(text, type);
    }
    return Converted(std::string(text), type);
}

std::string ToText(const rttr::variant& value) {
    if (!value.is_valid() || value.is_type<void>() || value.is_type<std::nullptr_t>()) return {};
    // Tried before RTTR's own conversion, which would write bools and floating-point numbers
    // differently from TextForm.
    if (auto text = TextFormOfOneOf<bool, float, double, const char*, std::string_view, Vec2, Vec3, Color>(value)) {
        return *text;
    }
    bool isPlain = false;
    std::string plain = value.to_string(&isPlain);
    if (isPlain) return plain;

    const rttr::instance given(value);
    // A smart pointer is opened to reach its object; a null one gives an empty text. The derived
    // type is then used, so that a ToString registered on the object's real class is found.
    const rttr::instance object = value.get_type().is_wrapper() ? given.get_wrapped_instance() : given;
    if (!object.is_valid()) return {};
    const rttr::type type = object.get_derived_type();
    const rttr::method toString = type.get_method("ToString");
    return toString ? toString.invoke(object).to_string() : SimpleName(type);
}

FieldPropertyInfo::FieldPropertyInfo(const rttr::property& member) {
    if (member.is_valid()) memberInfo = member;
}

FieldPropertyInfo::FieldPropertyInfo(const rttr::type& type, std::string_view name) {
    for (const rttr::property& member :
         type.get_properties(rttr::filter_item::instance_item | rttr::filter_item::public_access)) {
        const std::string spelling = member.get_name().to_string();
        // The loop goes on after a loose match, as an exact one may follow and must win. Asked for
        // "speed", a type with Speed and speed gives speed in either order.
        if (spelling == name || (!memberInfo && EqualsIgnoringCase(spelling, name))) memberInfo = member;
    }
    if (!memberInfo) {
        throw std::runtime_error(fmt::format("FieldPropertyInfo: {}, {}", type.get_name().to_string(), name));
    }
}

rttr::variant FieldPropertyInfo::GetValue(rttr::instance obj) const {
    if (!memberInfo) return {};
    rttr::variant value = memberInfo->get_value(obj);
    // RTTR returns an invalid variant when the object is not of the member's class.
    Require(value.is_valid());
    return value;
}

rttr::variant FieldPropertyInfo::GetValue(rttr::instance obj, const rttr::variant& index) const {
    rttr::variant whole = GetValue(obj);
    if (whole.is_sequential_container()) {
        const rttr::variant_sequential_view items = whole.create_sequential_view();
        const std::optional<std::size_t> place = Place(index, items);
        Require(place.has_value());
        return items.get_value(*place).extract_wrapped_value();
    }
    if (whole.is_associative_container()) {
        rttr::variant_associative_view items = whole.create_associative_view();
        const auto found = items.find(index);
        Require(found != items.end());
        return found.get_value().extract_wrapped_value();
    }
    // A member that is no container ignores the index.
    return whole;
}

void FieldPropertyInfo::SetValue(rttr::instance obj, const rttr::variant& value) const {
    if (memberInfo) Require(memberInfo->set_value(obj, value));
}

// Reads the whole member, changes one item and writes the whole back, so a registered setter runs
// for item changes too. Setting index 1 of {1, 2, 3} to 9 stores {1, 9, 3}.
void FieldPropertyInfo::SetValue(rttr::instance obj, const rttr::variant& value, const rttr::variant& index) const {
    rttr::variant whole = GetValue(obj);
    if (whole.is_sequential_container()) {
        rttr::variant_sequential_view items = whole.create_sequential_view();
        const std::optional<std::size_t> place = Place(index, items);
        Require(place && items.set_value(*place, value));
    } else if (whole.is_associative_container()) {
        rttr::variant_associative_view items = whole.create_associative_view();
        // Insert leaves an existing key as it was, so the old entry has to go first. Erasing an
        // absent key does nothing, which lets this add new keys.
        items.erase(index);
        Require(items.insert(index, value).second);
    } else {
        whole = value;
    }
    SetValue(obj, whole);
}

std::string FieldPropertyInfo::Name() const {
    return memberInfo ? memberInfo->get_name().to_string() : std::string();
}

std::optional<rttr::type> FieldPropertyInfo::FieldPropertyType() const {
    return memberInfo ? std::optional(memberInfo->get_type()) : std::nullopt;
}

std::string FieldPropertyInfo::ToString() const {
    return memberInfo ? SimpleName(memberInfo->get_type()) + " " + Name() : std::string();
}

// The message ends with the member as ToString writes it, such as "float speed".
void FieldPropertyInfo::Require(bool fits) const {
    if (!fits) throw std::invalid_argument("the object, value or index does not fit " + ToString());
}

rttr::variant Nq4::Extensions::ChangeType(const rttr::variant& instance, const rttr::type& toType) {
    if (instance.get_type() == toType) return instance;
    const std::optional<rttr::type> itemType = ElementType(toType);
    rttr::variant changed;
    if (itemType && instance.is_sequential_container()) {
        // Comes before the text route, so that the items are converted one by one.
        changed = ConvertedArray(instance, toType, *itemType);
    } else if (instance.is_type<std::string>() || toType.is_enumeration() || Is<std::string>(toType)) {
        // Two enumerations are matched by number, not by name: an enumerator worth 2 becomes the
        // text "2", and then the target's enumerator worth 2. Without this, ToText would give the
        // name.
        const bool byNumber = instance.get_type().is_enumeration() && toType.is_enumeration();
        changed = FromText(byNumber ? TextForm(instance.to_int64()) : ToText(instance), toType);
    } else {
        changed = Converted(instance, toType);
    }
    // One check serves all three routes, including an array type that CreateArray cannot make.
    if (!changed.is_valid()) {
        throw std::invalid_argument(fmt::format("\"{}\" is no {}", ToText(instance), SimpleName(toType)));
    }
    return changed;
}

}  // namespace sb
