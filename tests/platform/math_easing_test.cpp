/*
 * Checks easing curves at known points through a parameter table, then samples the overshooting
 * one densely to bound its highest value.
 */
#include <gtest/gtest.h>

#include "platform/math/easing.h"

namespace pf {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, MapsProgress) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Values, EaseTable,
                         ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::OutQuad, 0.0f, 0.0f},
                                         EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::OutQuad, 1.0f, 1.0f},
                                         EaseCase{Ease::OutBack, 0.0f, 0.0f}, EaseCase{Ease::OutBack, 1.0f, 1.0f},
                                         // 1 + 2.70158 * (-0.3)^3 + 1.70158 * (-0.3)^2
                                         EaseCase{Ease::OutBack, 0.7f, 1.0801995f}));

TEST(Ease, OutBackOvershootsBeforeSettling) {
    float peak = 0.0f;
    // The cubic peaks near t = 0.58 at about 1.1, and steps of 0.01 land close enough to the top
    // for the narrow bounds below.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, ApplyEase(Ease::OutBack, static_cast<float>(i) / 100.0f));
    EXPECT_GT(peak, 1.09f);
    EXPECT_LT(peak, 1.11f);
}

}  // namespace
}  // namespace pf
