/*
 * Drives a damped follower toward fixed targets and checks that it neither passes them nor exceeds
 * its speed cap, and that it settles. The caller owns the velocity: each call reads and rewrites
 * it, so the same variable has to be handed back on the next step. Table cases run for many steps,
 * while the other tests look at single steps and at the arrival time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/smooth_damp.h"

namespace pf {
namespace {

struct DampCase {
    const char* name;
    float start;
    float target;
    float startVelocity;
    float smoothTime;
    float maxSpeed;
    float deltaTime;
};

class SmoothDampRun : public ::testing::TestWithParam<DampCase> {};

// Runs many steps and checks every one: never past the target, and settled at the end.
TEST_P(SmoothDampRun, ApproachesWithoutEverPassingTheTarget) {
    const DampCase c = GetParam();
    // Folds both directions into one check: going from 10 to -3, a value of 9 gives (9 + 3) * -1 =
    // -12, which is still short of the target.
    const float side = c.target > c.start ? 1.0f : -1.0f;
    float value = c.start;
    float velocity = c.startVelocity;
    for (int step = 0; step < 2000; ++step) {
        const float before = value;
        value = SmoothDamp(value, c.target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
        ASSERT_LE((value - c.target) * side, 0.0f) << "step " << step << " passed the target";
        // The cap is checked only from rest, because a starting velocity may itself be above it.
        // With a cap of 4 and steps of 0.02 a move is at most 0.08; the factor 1.0001 allows for
        // rounding.
        if (std::isfinite(c.maxSpeed) && c.startVelocity == 0.0f) {
            ASSERT_LE(std::fabs(value - before), c.maxSpeed * c.deltaTime * 1.0001f) << "step " << step;
        }
    }
    EXPECT_NEAR(value, c.target, 1e-3f);
}

// The steps range from a frame to 100 seconds, a thousand smooth times, where an unstable formula
// would blow up. The zero smooth time must not end in a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmoothDampRun,
    ::testing::Values(DampCase{"UpSmallSteps", 0.0f, 10.0f, 0.0f, 0.12f, kNoSpeedCap, 1.0f / 60.0f},
                    DampCase{"DownSmallSteps", 10.0f, -3.0f, 0.0f, 0.1f, kNoSpeedCap, 0.02f},
                    DampCase{"StepLongerThanSmoothTime", 0.0f, 5.0f, 0.0f, 0.08f, kNoSpeedCap, 0.5f},
                    DampCase{"HugeStep", -2.0f, 7.0f, 0.0f, 0.1f, kNoSpeedCap, 100.0f},
                    DampCase{"SpeedCap", 0.0f, 50.0f, 0.0f, 0.1f, 4.0f, 0.02f},
                    DampCase{"SpeedCapHugeStep", 0.0f, 50.0f, 0.0f, 0.1f, 4.0f, 3.0f},
                    DampCase{"FastTowardTarget", 0.0f, 1.0f, 500.0f, 0.3f, kNoSpeedCap, 0.02f},
                    DampCase{"MovingAwayFirst", 0.0f, 1.0f, -20.0f, 0.2f, kNoSpeedCap, 0.02f},
                    DampCase{"ZeroSmoothTime", 3.0f, 4.0f, 0.0f, 0.0f, kNoSpeedCap, 0.02f}),
    [](const testing::TestParamInfo<DampCase>& testCase) { return testCase.param.name; });

TEST(SmoothDamp, StepThatWouldPassOrLeaveTheTargetLandsOnItAndStops) {
    struct Case {
        float current, target, velocity;
    };
    // At 1000 units per second one step would cover 20 units of a gap of 1. The last case starts
    // on its target and must not be carried off it by leftover velocity.
    for (const Case c : {Case{0.0f, 1.0f, 1000.0f}, Case{5.0f, -1.0f, -1e4f}, Case{2.0f, 2.0f, 5.0f}}) {
        float velocity = c.velocity;
        EXPECT_EQ(SmoothDamp(c.current, c.target, velocity, 0.1f, kNoSpeedCap, 0.02f), c.target) << c.current;
        EXPECT_EQ(velocity, 0.0f) << c.current;
    }
}

TEST(SmoothDamp, ZeroStepLeavesValueAndVelocity) {
    float velocity = 3.0f;
    // Velocity worked out as distance over time would be 0 / 0 here, so a zero step has to leave
    // both values alone.
    EXPECT_EQ(SmoothDamp(1.0f, 9.0f, velocity, 0.1f, kNoSpeedCap, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
}

// A camera 10 units above a still target closes most of the gap within half a second.
TEST(SmoothDamp, SmoothTimeIsRoughlyTheTimeToArrive) {
    float y = 10.0f;
    float velocity = 0.0f;
    // Thirty frames make 0.5 seconds, a little over four smooth times.
    for (int frame = 0; frame < 30; ++frame) y = SmoothDamp(y, 0.0f, velocity, 0.12f, kNoSpeedCap, 1.0f / 60.0f);
    EXPECT_GT(y, 0.0f);
    EXPECT_LT(y, 1.0f);
}

}  // namespace
}  // namespace pf
