/*
 * Compares the platform's own sine, cosine, tangent, exponential and arctangent with the C
 * library. Random arguments measure float accuracy in units of the last place, a few fixed ones
 * measure double accuracy, and separate tests cover symmetry, signed zeros, overflow, infinities
 * and NaN. The random arguments come from fixed seeds, so a failure repeats with the same values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/math/elementary.h"
#include "platform/math/random.h"

namespace pf {
namespace {

constexpr double kPi = std::numbers::pi;

// Distance in units of the last place of float between the result and the C library's double result.
double FloatUlps(float ours, double exact) {
    // The gap from the rounded magnitude up to the next float; near 1.0 it is 2^-23, about 1.2e-7.
    // Taking the magnitude first makes negative results use the same scale.
    const double ulp = std::nextafter(static_cast<float>(std::fabs(exact)), std::numeric_limits<float>::infinity()) -
                       static_cast<float>(std::fabs(exact));
    return std::fabs(static_cast<double>(ours) - exact) / std::max(ulp, static_cast<double>(std::numeric_limits<float>::denorm_min()));
}

TEST(ElementaryFunctions, AgreeWithTheCLibraryToAFloatUlpOverWideRanges) {
    Random random(7);
    for (int i = 0; i < 200000; ++i) {
        const float angle = random.Range(-200.0f, 200.0f);
        EXPECT_LE(FloatUlps(Sin(angle), std::sin(static_cast<double>(angle))), 1.0) << "sin " << angle;
        EXPECT_LE(FloatUlps(Cos(angle), std::cos(static_cast<double>(angle))), 1.0) << "cos " << angle;
        const float y = random.Range(-50.0f, 50.0f);
        const float x = random.Range(-50.0f, 50.0f);
        EXPECT_LE(FloatUlps(Atan2(y, x), std::atan2(static_cast<double>(y), static_cast<double>(x))), 1.0)
            << "atan2 " << y << ", " << x;
        // Within ±80 the result stays between about 1.8e-35 and 5.5e34, inside float's normal
        // range, so neither overflow nor lost denormal bits blur the comparison.
        const float e = random.Range(-80.0f, 80.0f);
        EXPECT_LE(FloatUlps(Exp(e), std::exp(static_cast<double>(e))), 1.0) << "exp " << e;
        // Stays short of the pole at pi / 2, about 1.5708.
        const float t = random.Range(-1.5f, 1.5f);
        EXPECT_LE(FloatUlps(Tan(t), std::tan(static_cast<double>(t))), 1.0) << "tan " << t;
    }
    // Double precision: within a few units of double's last place.
    for (double x : {1e-9, 0.5, 1.0, kPi / 4, 3.0, 100.0, -12345.678}) {
        EXPECT_NEAR(Sin(x), std::sin(x), 4e-16 * std::max(1.0, std::fabs(std::sin(x)))) << x;
        EXPECT_NEAR(Cos(x), std::cos(x), 4e-16) << x;
        // Dividing by 1000 keeps the exponents between about -12.3 and 0.1. The tolerance is
        // scaled by the result because the spacing of doubles grows with their size.
        EXPECT_NEAR(Exp(x / 1000.0), std::exp(x / 1000.0), 4e-16 * std::exp(x / 1000.0)) << x;
    }
}

// The quarter turn an argument falls in is worked out apart from the C library; negative and
// huge arguments (up to where every double is an integer) must land in the mirror quarter.
TEST(ElementaryFunctions, SineIsOddAndCosineEvenToTheBitFromSmallToHugeArguments) {
    Random random(11);
    for (int i = 0; i < 20000; ++i) {
        // A mantissa from 1 to 2 with an exponent from -4 to 59 spreads the arguments evenly over
        // the powers of two, from 0.0625 up to 2^60.
        const double x = std::ldexp(1.0 + static_cast<double>(random.Value()), random.Range(64) - 4);
        EXPECT_EQ(Sin(-x), -Sin(x)) << x;
        EXPECT_EQ(Cos(-x), Cos(x)) << x;
    }
    // Multiples of a quarter turn sit on the border between quarters, where rounding that treats
    // the two signs differently would show. Around 2^52 doubles stop having a fraction, so adding
    // a half to round no longer works as it does for small values.
    for (double x : {kPi / 2, kPi, 3 * kPi / 2, 2 * kPi, 0x1p51, 0x1p52, 0x1p53, 1e17}) {
        EXPECT_EQ(Sin(-x), -Sin(x)) << x;
        EXPECT_EQ(Cos(-x), Cos(x)) << x;
    }
}

TEST(ElementaryFunctions, ExactPointsZerosInfinitiesAndNaNFollowTheCLibrary) {
    EXPECT_EQ(Sin(0.0), 0.0);
    // The sign bit is read directly because -0.0 == 0.0 would pass either way.
    EXPECT_TRUE(std::signbit(Sin(-0.0)));
    EXPECT_EQ(Cos(0.0), 1.0);
    EXPECT_EQ(Exp(0.0), 1.0);
    EXPECT_EQ(Exp(1.0f), static_cast<float>(std::numbers::e));
    EXPECT_TRUE(std::signbit(Tan(-0.0f)));
    // Double overflows for exponents above about 709.8 and reaches zero below about -745, so ±1000
    // is past both ends.
    EXPECT_EQ(Exp(1000.0), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Exp(-1000.0), 0.0);
    EXPECT_EQ(Exp(-std::numeric_limits<double>::infinity()), 0.0);
    for (double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(std::isnan(Sin(bad)));
        // Negating also feeds in minus infinity.
        EXPECT_TRUE(std::isnan(Cos(-bad)));
        EXPECT_TRUE(std::isnan(Tan(bad)));
    }
    EXPECT_TRUE(std::isnan(Exp(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(Atan2(std::numeric_limits<double>::quiet_NaN(), 1.0)));

    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double y, x;
    };
    // Covers both signs of zero on each axis, the diagonals, infinite arguments, and a quotient of
    // 1e-600 that underflows to zero.
    for (const Case c : {Case{0.0, 1.0}, Case{-0.0, 1.0}, Case{0.0, -1.0}, Case{-0.0, -1.0}, Case{0.0, 0.0},
                         Case{-0.0, -0.0}, Case{1.0, 0.0}, Case{-1.0, -0.0}, Case{inf, inf}, Case{-inf, -inf},
                         Case{1.0, -inf}, Case{inf, -3.0}, Case{1.0, 1.0}, Case{-2.0, -2.0}, Case{1e-300, 1e300}}) {
        const double ours = Atan2(c.y, c.x);
        const double theirs = std::atan2(c.y, c.x);
        EXPECT_NEAR(ours, theirs, 1e-15) << c.y << ", " << c.x;
        // The tolerance above cannot tell 0.0 from -0.0, so the sign is compared separately.
        EXPECT_EQ(std::signbit(ours), std::signbit(theirs)) << c.y << ", " << c.x;
    }
}

}  // namespace
}  // namespace pf
