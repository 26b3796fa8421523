/*
 * Converts strings, vectors and colours, compares floats within a tolerance, and finds what a
 * camera sees under a screen point. The functions keep no state. The array forms build on the
 * single ones: ToVector3Array cuts its input into pieces for ToVector3.
 */
#include "framework/toolkit/helpers.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/utf8.h"
#include "framework/mathf_ex.h"

namespace sb {

std::string StringHelper::Utf8ByteArrayToString(std::span<const std::uint8_t> bytes) {
    // A plain copy would let malformed bytes through; decoding and encoding again replaces them.
    return EncodeUtf8(DecodeUtf8(std::string(bytes.begin(), bytes.end())));
}

std::vector<std::uint8_t> StringHelper::StringToUtf8ByteArray(std::string_view text) {
    return {text.begin(), text.end()};
}

bool PickUtil::PickObject(const Camera& camera, Vec2 screenPos, LayerMask layers, RayHit& hit) {
    const std::optional<RayHit> first = Physics::Raycast(camera.ScreenPointToRay(screenPos), layers);
    // A miss overwrites the caller's hit with an empty one, so no earlier result stays in it.
    hit = first.value_or(RayHit{});
    return first.has_value();
}

GameObject* PickUtil::PickObject(const Camera& camera, Vec2 screenPos, LayerMask layers) {
    RayHit hit;
    // The collider is followed only after a hit, as a miss leaves none to follow.
    return PickObject(camera, screenPos, layers, hit) ? &hit.collider->Object() : nullptr;
}

namespace Nq4::Extensions {

bool EqualsEpsilon(std::optional<std::span<const float>> l, std::optional<std::span<const float>> r, float epsilon) {
    if (!l || !r) return !l && !r;
    // Arrays of different lengths are unequal, and an empty array does not equal a missing one.
    return std::ranges::equal(*l, *r, [epsilon](float a, float b) { return MathfEx::Approx(a, b, epsilon); });
}

bool EqualsEpsilon(Vec3 l, Vec3 r, float epsilon) {
    return MathfEx::Approx(l.x, r.x, epsilon) && MathfEx::Approx(l.y, r.y, epsilon) &&
           MathfEx::Approx(l.z, r.z, epsilon);
}

std::vector<float> ToFloatArray(Vec3 v) {
    return {v.x, v.y, v.z};
}

std::vector<float> ToFloatArray(std::span<const Vec3> v3Array) {
    std::vector<float> floats;
    floats.reserve(v3Array.size() * 3);
    for (const Vec3& v : v3Array) floats.insert(floats.end(), {v.x, v.y, v.z});
    return floats;
}

Vec3 ToVector3(std::span<const float> array) {
    if (array.size() < 3) throw std::out_of_range("a vector takes three floats");
    return {array[0], array[1], array[2]};
}

std::vector<Vec3> ToVector3Array(std::span<const float> array) {
    std::vector<Vec3> vectors;
    vectors.reserve(array.size() / 3);
    // Seven floats give two vectors: 7, then 4, then 1 left, which ends the loop.
    for (; array.size() >= 3; array = array.subspan(3)) vectors.push_back(ToVector3(array));
    return vectors;
}

Color ToColor(int value) {
    Color color = Color::Hex(static_cast<std::uint32_t>(value), 0);
    // Red takes all the bits above the lower 16, unmasked: 0xFF8000 gives 255 / 255 = 1.
    color.r = static_cast<float>(value >> 16) / 255;
    return color;
}

}  // namespace Nq4::Extensions
}  // namespace sb
