/*
 * Keeps keys sorted by time and evaluates by binary search for the two keys around the requested
 * time, then blends them. The constructor and AddKey both keep the order the search relies on.
 */
#include "platform/math/curve.h"

#include <algorithm>

namespace pf {

namespace {

bool EarlierTime(float time, const Keyframe& key) { return time < key.time; }

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void Curve::AddKey(const Keyframe& key) {
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key.time, EarlierTime), key);
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Written so that a NaN time also reads as the first value.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // The checks above ensure a key on each side. With keys at 1, 2, 2 and 3, time 2 starts from
    // the second key at 2, so equal times make a step.
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), time, EarlierTime);
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    const float span = k1.time - k0.time;  // > 0: time lies strictly between the two
    const float u = (time - k0.time) / span;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // At u = 0.5 the four weights are 0.5, 0.5, 0.125 and -0.125.
    const float startWeight = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float endWeight = -2.0f * u3 + 3.0f * u2;
    const float outWeight = u3 - 2.0f * u2 + u;
    const float inWeight = u3 - u2;
    return startWeight * k0.value + endWeight * k1.value + outWeight * k0.outTangent * span +
           inWeight * k1.inTangent * span;
}

}  // namespace pf
