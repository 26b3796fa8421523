/*
 * Draws numbers from a 64-bit state that moves on by a fixed step at each draw and is then
 * scrambled.
 */
#include "engine/core/random.h"

#include "engine/engine.h"

namespace sb {

Random::Random() : state_(Engine::Get().NewSeed()) {}

Random& Random::Shared() {
    return Engine::Get().random;
}

// SplitMix64: neighbouring seeds give unrelated streams.
std::uint64_t Random::NextBits() {
    std::uint64_t bits = state_ += 0x9E3779B97F4A7C15ULL;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9ULL;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBULL;
    return bits ^ (bits >> 31);
}

int Random::Next(int bound) {
    // A bound of zero or less gives 0 and leaves the state where it was.
    return bound > 0 ? static_cast<int>(NextBits() % static_cast<std::uint64_t>(bound)) : 0;
}

float Random::Value() {
    // The top 24 bits fit a float exactly, so the result is at least 0 and never rounds up to 1.
    return static_cast<float>(NextBits() >> 40) * 0x1p-24f;
}

}  // namespace sb
