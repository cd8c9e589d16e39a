#pragma once
// The random source behind every random draw of the game.
//
// A small generator of our own (xoshiro256** seeded through splitmix64) with our own
// mapping to ranges, so one seed gives the same draws on every platform and standard
// library. One process-wide source serves the game; the app seeds it at start-up.
#include <array>
#include <cstdint>

#include "platform/math/color.h"

namespace pf {

class Random {
public:
    static constexpr uint64_t kDefaultSeed = 0x5EEDu;

    explicit Random(uint64_t seed = kDefaultSeed) { Seed(seed); }

    // Restarts the sequence of draws for this seed.
    void Seed(uint64_t seed);

    // A whole number from 0 to n - 1, each equally likely; 0 when n is 0 or less.
    int Range(int n);
    // A float from a to b, both ends included (a > b draws from b to a).
    float Range(float a, float b);
    // A float from 0 to 1, both ends included.
    float Value();
    // An opaque colour from hue, saturation and value each drawn in turn from its range.
    Color ColorHSV(float hMin, float hMax, float sMin, float sMax, float vMin, float vMax);

    // The next raw 64 bits.
    uint64_t Next();

private:
    std::array<uint64_t, 4> state_{};
};

// The source the game draws from.
Random& GlobalRandom();

}  // namespace pf
