#pragma once
// One step of critically damped smoothing of a value toward a target.
//
// The value behaves like a critically damped spring whose smooth time is roughly the
// time it takes to reach the target. The spring's exponential decay is approximated by
// a short series that stays stable for any step length. The caller keeps the velocity
// between steps. The step never carries the value past the target: if it would, the
// value lands on the target and the velocity becomes 0.
#include <limits>

namespace pf {

inline constexpr float kNoSpeedCap = std::numeric_limits<float>::infinity();

// Returns the new value and updates velocity. smoothTime is taken as at least 0.0001;
// maxSpeed caps how fast the value may move (kNoSpeedCap for no cap); a step length of
// 0 or less leaves the value where it is.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

}  // namespace pf
