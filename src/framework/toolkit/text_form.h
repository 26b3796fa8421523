#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "engine/core/type_name.h"
#include "engine/math/color.h"
#include "engine/math/math.h"

// Values as a developer reads them, in the console and the log.
namespace sb {

std::string ToLowerAscii(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Up to 7 and 15 significant digits.
std::string TextForm(float value);
std::string TextForm(double value);
// "RGBA(1.000, 0.500, 0.000, 1.000)".
std::string TextForm(const Color& value);
// "(1, 2)".
std::string TextForm(Vec2 value);
std::string TextForm(Vec3 value);
std::string TextForm(const std::type_info& type);

// What has no text of its own is shown by the name of its type, and a missing text is empty.
template <class T>
std::string TextForm(const T& value) {
    if constexpr (std::is_null_pointer_v<T>) {
        return {};
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        if constexpr (std::is_pointer_v<T>) {
            if (!value) return {};
        }
        return std::string(std::string_view(value));
    } else if constexpr (std::same_as<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::same_as<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::integral<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (requires { value.ToString(); }) {
        return value.ToString();
    } else if constexpr (requires {
                             typeid(*value);
                             value == nullptr;
                         }) {
        return value == nullptr ? std::string() : TextForm(*value);
    } else {
        return TypeName(typeid(value));
    }
}

}  // namespace sb
