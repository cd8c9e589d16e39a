/*
 * Checks how a keyframe curve turns a time into a value: eased between keys with flat tangents,
 * held outside them, straight where the tangents match the slope. The expected numbers come from
 * closed forms worked out beside each test, so a wrong segment, tangent scale or key order shows
 * up as a wrong value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/curve.h"

namespace pf {
namespace {

float Smoothstep(float a, float b, float u) { return a + (b - a) * u * u * (3.0f - 2.0f * u); }

Curve SizeDistribution() {
    return Curve({{0.0f, 0.0f}, {0.5f, 0.12f}, {0.8f, 0.28f}, {0.95f, 0.55f}, {1.0f, 1.0f}});
}

TEST(Curve, FlatTangentsGiveKeyValuesAtKeysAndSmoothstepsBetween) {
    const Curve curve = SizeDistribution();
    for (const Keyframe& key : curve.Keys()) EXPECT_FLOAT_EQ(curve.Evaluate(key.time), key.value) << key.time;
    const auto& keys = curve.Keys();
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        for (float u : {0.1f, 0.25f, 0.5f, 0.9f}) {
            const float t = keys[i].time + u * (keys[i + 1].time - keys[i].time);
            // For example, u = 0.25 between 0.5 and 0.8 is t = 0.575; the ease factor is 0.0625 *
            // 2.5 = 0.15625, so the value is 0.12 + 0.16 * 0.15625 = 0.145.
            EXPECT_NEAR(curve.Evaluate(t), Smoothstep(keys[i].value, keys[i + 1].value, u), 1e-5f) << t;
        }
    }
}

TEST(Curve, HoldsEndValuesOutsideItsKeys) {
    const Curve curve = SizeDistribution();
    EXPECT_EQ(curve.Evaluate(-3.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(1.5f), 1.0f);
    // NaN fails every comparison with a key time, yet it must still come out as a number.
    EXPECT_EQ(curve.Evaluate(std::nanf("")), 0.0f);
}

TEST(Curve, EmptyIsZeroAndOneKeyIsConstant) {
    EXPECT_EQ(Curve().Evaluate(0.3f), 0.0f);
    const Curve single({{2.0f, 7.5f, 1.0f, 1.0f}});
    for (float t : {0.0f, 2.0f, 9.0f}) EXPECT_EQ(single.Evaluate(t), 7.5f);
}

TEST(Curve, TangentsAreScaledByTheSegmentLength) {
    // A straight line from (0, 0) to (4, 8) expressed through slope-2 tangents.
    const Curve line({{0.0f, 0.0f, 2.0f, 2.0f}, {4.0f, 8.0f, 2.0f, 2.0f}});
    // Slope 2 over a segment 4 long becomes a tangent of 8, equal to the rise, and the cubic
    // collapses to a line. Unscaled tangents would give about 1.44 instead of 2 at t = 1.
    for (float t : {0.5f, 1.0f, 2.2f, 3.9f}) EXPECT_NEAR(line.Evaluate(t), 2.0f * t, 1e-5f) << t;
}

TEST(Curve, KeysAreSortedWhateverOrderTheyArrive) {
    Curve curve({{1.0f, 10.0f}, {0.0f, 0.0f}});
    curve.AddKey({0.5f, 20.0f});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Keys()[1].time, 0.5f);
    EXPECT_EQ(curve.Keys()[2].time, 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 20.0f);
    // Halfway from 20 down to 10 with flat tangents; this holds only if the added key was sorted
    // in between the others.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 15.0f);
}

}  // namespace
}  // namespace pf
