/*
 * Checks Approximately on pairs of floats, each in both orders. The tolerance grows with the
 * values: a gap of 0.0005 is equal at 1000, while 0.00001 is already different at 1.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/math/approx.h"

namespace pf {
namespace {

struct ApproxCase {
    float a;
    float b;
    bool equal;
};

class ApproxTable : public ::testing::TestWithParam<ApproxCase> {};

TEST_P(ApproxTable, ComparesWithinRelativeTolerance) {
    const ApproxCase c = GetParam();
    EXPECT_EQ(Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    EXPECT_EQ(Approximately(c.b, c.a), c.equal) << "order must not matter";
}

// Next to zero a relative tolerance shrinks to almost nothing, so even 1e-30 differs and just the
// smallest denormal passes.
INSTANTIATE_TEST_SUITE_P(
    Values, ApproxTable,
    ::testing::Values(ApproxCase{0.0f, 0.0f, true}, ApproxCase{0.0f, -0.0f, true}, ApproxCase{0.0f, 1e-6f, false},
                    ApproxCase{0.0f, 1e-30f, false}, ApproxCase{0.0f, std::numeric_limits<float>::denorm_min(), true},
                    ApproxCase{1.0f, 1.0f + 1e-7f, true}, ApproxCase{1.0f, 1.00001f, false},
                    ApproxCase{1000.0f, 1000.0005f, true}, ApproxCase{1000.0f, 1000.01f, false},
                    ApproxCase{0.1f + 0.2f, 0.3f, true}, ApproxCase{-2.0f, 2.0f, false}));

}  // namespace
}  // namespace pf
