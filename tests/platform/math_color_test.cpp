/*
 * Checks the conversion between RGB and HSV in both directions, with hue, like saturation, on a
 * scale from 0 to 1. A table covers known colours, and further tests cover values above one, a
 * sweep around the wheel and hues past its end.
 */
#include <gtest/gtest.h>

#include "platform/math/color.h"

namespace pf {
namespace {

void ExpectColorNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

struct HsvCase {
    Color rgb;
    float h, s, v;
};

class HsvTable : public ::testing::TestWithParam<HsvCase> {};

TEST_P(HsvTable, ConvertsBothWays) {
    const HsvCase c = GetParam();
    float h, s, v;
    ColorToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f);
    EXPECT_NEAR(s, c.s, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
    // The way back uses the computed values, not the table's. Alpha is expected as 1 because HSV
    // does not carry it.
    ExpectColorNear(ColorFromHSV(h, s, v), {c.rgb.r, c.rgb.g, c.rgb.b, 1.0f});
}

// For (0.2, 0.4, 0.8) the spread is 0.6, so saturation is 0.6 / 0.8 = 0.75. Greys and black have
// no hue and read as 0.
INSTANTIATE_TEST_SUITE_P(Colors, HsvTable,
                         ::testing::Values(HsvCase{{1, 0, 0, 1}, 0.0f, 1.0f, 1.0f},
                                         HsvCase{{0, 1, 0, 1}, 1.0f / 3.0f, 1.0f, 1.0f},
                                         HsvCase{{0, 0, 1, 1}, 2.0f / 3.0f, 1.0f, 1.0f},
                                         HsvCase{{1, 0, 1, 1}, 5.0f / 6.0f, 1.0f, 1.0f},
                                         HsvCase{{0.2f, 0.4f, 0.8f, 1}, 0.6111111f, 0.75f, 0.8f},
                                         HsvCase{{0.5f, 0.5f, 0.5f, 1}, 0.0f, 0.0f, 0.5f},
                                         HsvCase{{0, 0, 0, 1}, 0.0f, 0.0f, 0.0f},
                                         HsvCase{{2.0f, 1.0f, 0.0f, 1}, 1.0f / 12.0f, 1.0f, 2.0f}));

TEST(Hsv, ValueAboveOneIsNotClampedUnlessAsked) {
    ExpectColorNear(ColorFromHSV(0.5f, 0.5f, 1.6f), {0.8f, 1.6f, 1.6f, 1.0f});
    // Half saturation puts the lowest channel at 0.8; clamping cuts the two at 1.6 down to 1.
    ExpectColorNear(ColorFromHSV(0.5f, 0.5f, 1.6f, true), {0.8f, 1.0f, 1.0f, 1.0f});
}

TEST(Hsv, RoundTripsAcrossTheWheelAndDropsAlpha) {
    // The sweep stops at 35/36, since a hue of 1 is red again and would read back as 0.
    for (int i = 0; i < 36; ++i) {
        const float hue = static_cast<float>(i) / 36.0f;
        const Color c = ColorFromHSV(hue, 0.7f, 0.9f);
        float h, s, v;
        ColorToHSV({c.r, c.g, c.b, 0.25f}, h, s, v);
        EXPECT_NEAR(h, hue, 1e-5f);
        EXPECT_NEAR(s, 0.7f, 1e-5f);
        EXPECT_NEAR(v, 0.9f, 1e-5f);
        EXPECT_EQ(c.a, 1.0f);
    }
}

TEST(Hsv, HueWrapsAroundOne) {
    ExpectColorNear(ColorFromHSV(1.0f, 1.0f, 1.0f), {1, 0, 0, 1});
    ExpectColorNear(ColorFromHSV(1.25f, 1.0f, 1.0f), ColorFromHSV(0.25f, 1.0f, 1.0f));
}

}  // namespace
}  // namespace pf
