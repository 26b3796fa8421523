#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace sb {

// What an event between two objects starts from.
struct EventBase {
    Ref<GameObject> source;
    Ref<GameObject> target;
};

namespace EventStatus {
inline constexpr std::string_view OK = "ok";
inline constexpr std::string_view ERROR = "error";
inline constexpr std::string_view CANCELLED = "cancelled";
}  // namespace EventStatus

// These two mark an object; they keep no state and do nothing.
class UserProfile : public Component {};
class UserProfileManager : public Component {};

namespace StringHelper {

// Bytes that are not well-formed UTF-8 each become U+FFFD.
std::string Utf8ByteArrayToString(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> StringToUtf8ByteArray(std::string_view text);

}  // namespace StringHelper

// What lies under a point of the screen, as a camera sees it.
namespace PickUtil {

bool PickObject(const Camera& camera, Vec2 screenPos, LayerMask layers, RayHit& hit);
GameObject* PickObject(const Camera& camera, Vec2 screenPos, LayerMask layers);

}  // namespace PickUtil

// ChangeType belongs here too, but needs reflection.h.
namespace Nq4::Extensions {

template <class Pointer, class Func>
void SafeReference(const Pointer& instance, Func&& func) {
    if (instance) func(*instance);
}

// From a map of std::int16_t to std::any. An empty value gives none; one of another type throws std::bad_any_cast.
template <class T, class Map>
std::optional<T> GetDataAs(const Map& data, std::int16_t propID, std::optional<T> defaultValue = std::nullopt) {
    const auto found = data.find(propID);
    if (found == data.end()) return defaultValue;
    if (!found->second.has_value()) return std::nullopt;
    return std::any_cast<T>(found->second);
}

// Two missing arrays are equal.
bool EqualsEpsilon(std::optional<std::span<const float>> l, std::optional<std::span<const float>> r, float epsilon);
bool EqualsEpsilon(Vec3 l, Vec3 r, float epsilon);

std::vector<float> ToFloatArray(Vec3 v);
std::vector<float> ToFloatArray(std::span<const Vec3> v3Array);
// Throws std::out_of_range for fewer than three floats.
Vec3 ToVector3(std::span<const float> array);
// Floats left over at the end are ignored.
std::vector<Vec3> ToVector3Array(std::span<const float> array);
// From 0xRRGGBB, with an alpha of 0.
Color ToColor(int value);

}  // namespace Nq4::Extensions
}  // namespace sb
