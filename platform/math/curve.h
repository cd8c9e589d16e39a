#pragma once
// Keyframed curves: a value over time, given by keys with tangents.
//
// Between two neighbouring keys the curve is a cubic Hermite segment from the left key's
// value to the right key's value, with the left key's out-tangent and the right key's
// in-tangent (slopes in value per time, scaled by the segment's length). Flat tangents
// make each segment a smoothstep. Before the first key and after the last the curve holds
// that key's value; a curve without keys is 0 everywhere.
#include <vector>

namespace pf {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class Curve {
public:
    Curve() = default;
    // Keys in any order; they are sorted by time (keys with equal times keep their order).
    explicit Curve(std::vector<Keyframe> keys);

    // Inserts a key after any keys with the same time.
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return keys_; }

    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace pf
