/*
 * Checks the seeded random generator for two things: that a seed fixes the whole sequence, and
 * that each kind of draw stays in its range. Two generators with equal seeds serve as a probe,
 * since they stay in step only while both have consumed the same number of draws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/math/random.h"

namespace pf {
namespace {

// Mixes integer, float-range and unit draws in turn, so one that used up a different amount of the
// sequence would shift the values after it.
std::vector<float> Draws(Random& random) {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(static_cast<float>(random.Range(1000)));
        out.push_back(random.Range(-5.0f, 5.0f));
        out.push_back(random.Value());
    }
    return out;
}

TEST(Random, SameSeedGivesSameDrawsAndReseedingRestarts) {
    Random a(42);
    Random b(42);
    const std::vector<float> first = Draws(a);
    EXPECT_EQ(first, Draws(b));
    // Generator a is 60 values into its sequence here; reseeding has to discard that state
    // entirely.
    a.Seed(42);
    EXPECT_EQ(first, Draws(a));
    Random other(43);
    EXPECT_NE(first, Draws(other));
}

// Pins the generator to xoshiro256** seeded by splitmix64 (values from an independent
// reference implementation), so a change that would alter every seeded run is seen.
TEST(Random, SequenceForASeedIsFixed) {
    Random random(1);
    const std::vector<int> expected = {70, 52, 57, 39, 69, 14, 7, 38, 86, 55, 93, 95};
    std::vector<int> actual;
    for (size_t i = 0; i < expected.size(); ++i) actual.push_back(random.Range(100));
    EXPECT_EQ(actual, expected);
}

TEST(Random, RangeOfNothingIsZeroAndDrawsNothing) {
    Random a(7);
    Random b(7);
    EXPECT_EQ(a.Range(0), 0);
    EXPECT_EQ(a.Range(-3), 0);
    // The next raw values match only if the two empty ranges left a's state untouched, as b has
    // drawn nothing.
    EXPECT_EQ(a.Next(), b.Next());
}

TEST(Random, IntegerRangeCoversEveryValueAndNoMore) {
    Random random(3);
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 7000; ++i) {
        const int r = random.Range(7);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 7);
        ++seen[static_cast<size_t>(r)];
    }
    // An even spread gives about 1000 per value; 800 leaves room for chance but catches a value
    // that is rare or missing.
    for (int count : seen) EXPECT_GT(count, 800);
}

TEST(Random, FloatsStayInTheirClosedRange) {
    Random random(5);
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // Neither 0.1 nor 0.3 is exact in float, so careless interpolation could round past an
        // end.
        const float r = random.Range(0.1f, 0.3f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.3f);
        // Bounds given in reverse order are accepted and cover the same interval.
        const float reversed = random.Range(2.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    EXPECT_EQ(random.Range(4.5f, 4.5f), 4.5f);
}

TEST(Random, ColorHsvIsOpaqueAndInsideItsRanges) {
    Random random(9);
    for (int i = 0; i < 1000; ++i) {
        // Arguments go in min and max pairs: the full hue circle, with saturation fixed at 0.5 and
        // value at 0.8. The trip through RGB and back rounds, hence the small tolerance.
        const Color c = random.ColorHSV(0.0f, 1.0f, 0.5f, 0.5f, 0.8f, 0.8f);
        float h, s, v;
        ColorToHSV(c, h, s, v);
        ASSERT_EQ(c.a, 1.0f);
        ASSERT_NEAR(s, 0.5f, 1e-5f);
        ASSERT_NEAR(v, 0.8f, 1e-5f);
    }
}

}  // namespace
}  // namespace pf
