#pragma once
// Approximate equality of floats.
#include <algorithm>
#include <cmath>
#include <limits>

namespace pf {

// True when |b - a| is below the larger of 0.000001 times the larger magnitude and
// 8 times the smallest positive float. The smallest normal float is used rather than the
// smallest subnormal: for the values the game compares both give the same answers, and a
// device that flushes subnormals to zero would otherwise see 0 as unequal to itself.
inline bool Approximately(float a, float b) {
    const float relative = 0.000001f * std::max(std::fabs(a), std::fabs(b));
    const float least = 8.0f * std::numeric_limits<float>::min();
    return std::fabs(b - a) < std::max(relative, least);
}

}  // namespace pf
