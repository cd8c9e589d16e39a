/*
 * Turns a 64-bit seed into four state words and steps them to give the raw bits that the integer,
 * float and colour draws are made from. Draws share that state, so their order decides their
 * results.
 */
#include "platform/math/random.h"

#include <algorithm>

namespace pf {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
    // Each call advances the local seed, and the mixing is one-to-one, so the four words differ
    // and the state cannot be all zero, where Next would stay at 0.
    for (uint64_t& word : state_) word = SplitMix64(seed);
}

uint64_t Random::Next() {
    const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

int Random::Range(int n) {
    if (n <= 0) return 0;
    // Multiply-and-shift with rejection of the few low products that would bias it.
    const uint64_t bound = static_cast<uint64_t>(n);
    // For n = 3 this is 1, so only a low half of 0 is redrawn, leaving 1431655765 products for
    // each result.
    const uint64_t threshold = (uint64_t{1} << 32) % bound;
    while (true) {
        const uint64_t product = (Next() >> 32) * bound;
        if ((product & 0xFFFFFFFFull) >= threshold) return static_cast<int>(product >> 32);
    }
}

float Random::Value() {
    // 24 random bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.
    constexpr float kLargest = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(Next() >> 40) / kLargest;
}

float Random::Range(float a, float b) {
    const float t = Value();
    if (t >= 1.0f) return b;
    const float x = a + (b - a) * t;
    // Rounding may step past an end; min and max keep the limits ordered when a > b.
    return std::clamp(x, std::min(a, b), std::max(a, b));
}

Color Random::ColorHSV(float hMin, float hMax, float sMin, float sMax, float vMin, float vMax) {
    // Separate statements fix the draw order, which function arguments would leave to the
    // compiler.
    const float h = Range(hMin, hMax);
    const float s = Range(sMin, sMax);
    const float v = Range(vMin, vMax);
    return ColorFromHSV(h, s, v);
}

Random& GlobalRandom() {
    static Random source;
    return source;
}

}  // namespace pf
