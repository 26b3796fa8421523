/*
 * Reads JSON numbers into float and int, checking the range before each conversion, because a
 * plain cast of a value that does not fit gives no dependable result.
 */
#include "engine/core/json_number.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace sb {
namespace {

[[noreturn]] void OutOfRange() {
    throw std::out_of_range("a number is out of range");
}

}  // namespace

float FloatOf(const nlohmann::json& number) {
    const double value = number.get<double>();
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(std::abs(value) <= std::numeric_limits<float>::max())) OutOfRange();
    return static_cast<float>(value);
}

int IntOf(const nlohmann::json& number) {
    constexpr auto kLeast = std::numeric_limits<int>::min();
    constexpr auto kMost = std::numeric_limits<int>::max();
    if (number.is_number_unsigned()) {
        // Tested first and as unsigned: a value above the signed 64-bit range would turn negative
        // if read as signed, and could pass for an int.
        if (number.get<std::uint64_t>() > static_cast<std::uint64_t>(kMost)) OutOfRange();
    } else if (number.is_number_integer()) {
        const auto value = number.get<std::int64_t>();
        if (value < kLeast || value > kMost) OutOfRange();
    } else {
        // Within these bounds the whole part is an int; past them, and for NaN, it is not.
        const double value = number.get<double>();
        // 2147483647.9 passes and is cut to 2147483647, while 2147483648.0 is refused.
        if (!(value > kLeast - 1.0 && value < kMost + 1.0)) OutOfRange();
    }
    return number.get<int>();
}

float FloatOf(const nlohmann::json& object, std::string_view key, float fallback) {
    // With a JSON fallback, a member that is found comes back unconverted and still gets the range
    // check.
    return FloatOf(object.value(key, nlohmann::json(fallback)));
}

int IntOf(const nlohmann::json& object, std::string_view key, int fallback) {
    return IntOf(object.value(key, nlohmann::json(fallback)));
}

}  // namespace sb
