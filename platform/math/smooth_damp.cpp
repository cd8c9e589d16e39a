#include "platform/math/smooth_damp.h"

#include <algorithm>

namespace pf {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0.0f) return current;
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // The speed cap limits how far the spring may pull in one smooth time.
    const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float pulledTarget = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float next = pulledTarget + (change + temp) * decay;

    // Reaching or passing the target lands on it; so does any step that starts on it.
    const float gapBefore = target - current;
    const float gapAfter = target - next;
    const bool arrived = gapBefore > 0.0f ? gapAfter <= 0.0f : gapBefore < 0.0f ? gapAfter >= 0.0f : true;
    if (arrived) {
        next = target;
        velocity = 0.0f;
    }
    return next;
}

}  // namespace pf
