#pragma once

#include <cstdint>

namespace sb {

// A small generator that gives the same numbers on every machine for the same seed.
class Random {
public:
    // Seeded by the engine: differently in every run of the game, alike in every run of a test.
    Random();
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // The engine's generator, for chance that is only seen (particles, a first frame). Rules keep their own.
    static Random& Shared();

    // Uniform in [0, 2147483647).
    int Next() { return Next(2147483647); }
    // Uniform in [0, bound); 0 when the bound is not positive.
    int Next(int bound);
    // Uniform in [low, high).
    int Range(int low, int high) { return low + Next(high - low); }
    float Range(float low, float high) { return low + (high - low) * Value(); }
    // Uniform in [0, 1).
    float Value();

    std::uint64_t NextBits();

private:
    std::uint64_t state_;
};

}  // namespace sb
