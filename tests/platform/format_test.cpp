/*
 * Pins the texts that Format makes of numbers, strings, booleans and vectors, with plain items and
 * with fixed decimals (F0, F1, F2). A table of floats checks each value in four forms; the other
 * tests cover doubles, integers, item order and malformed items. Rounding follows the shortest
 * decimal text of a value and not its exact binary one, and halves go away from zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/io/format.h"

namespace pf {
namespace {

struct NumberCase {
    // Held as a double and narrowed in the test, so the table can be written with plain literals.
    double value;
    const char* general;
    const char* f0;
    const char* f1;
    const char* f2;
};

class FloatFormatTable : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FloatFormatTable, PrintsGeneralAndFixedForms) {
    const NumberCase c = GetParam();
    // Narrowing is the point: the float nearest 0.35 is a little below it, yet it has to print as
    // 0.35 and round to 0.4.
    const float value = static_cast<float>(c.value);
    EXPECT_EQ(Format("{0}", value), c.general);
    EXPECT_EQ(Format("{0:F0}", value), c.f0);
    EXPECT_EQ(Format("{0:F1}", value), c.f1);
    EXPECT_EQ(Format("{0:F2}", value), c.f2);
}

// Edges worth keeping: 0.005 gives 0.01 and 99.95 gives 100.0, where the exact float values would
// round down. A result that rounds to zero loses its minus sign, so -0.04 is 0.0 with one decimal
// but -0.04 with two. The plain form turns to an exponent at 1E-06 and 1E+15, the fixed forms do
// not, and the largest float is its shortest digits filled up with zeros.
INSTANTIATE_TEST_SUITE_P(Floats, FloatFormatTable,
                         ::testing::Values(NumberCase{5, "5", "5", "5.0", "5.00"},                  //
                                         NumberCase{20, "20", "20", "20.0", "20.00"},             //
                                         NumberCase{0.5, "0.5", "1", "0.5", "0.50"},              //
                                         NumberCase{12.5, "12.5", "13", "12.5", "12.50"},         //
                                         NumberCase{1234.6, "1234.6", "1235", "1234.6", "1234.60"},  //
                                         NumberCase{37.4, "37.4", "37", "37.4", "37.40"},         //
                                         NumberCase{37.5, "37.5", "38", "37.5", "37.50"},         //
                                         NumberCase{0.1, "0.1", "0", "0.1", "0.10"},              //
                                         NumberCase{0.35, "0.35", "0", "0.4", "0.35"},            //
                                         NumberCase{0.005, "0.005", "0", "0.0", "0.01"},          //
                                         NumberCase{9.96, "9.96", "10", "10.0", "9.96"},          //
                                         NumberCase{99.95, "99.95", "100", "100.0", "99.95"},     //
                                         NumberCase{-2.5, "-2.5", "-3", "-2.5", "-2.50"},         //
                                         NumberCase{-0.04, "-0.04", "0", "0.0", "-0.04"},         //
                                         NumberCase{0, "0", "0", "0.0", "0.00"},                  //
                                         NumberCase{-0.0, "0", "0", "0.0", "0.00"},               //
                                         NumberCase{0.00001, "0.00001", "0", "0.0", "0.00"},      //
                                         NumberCase{1e-6, "1E-06", "0", "0.0", "0.00"},           //
                                         NumberCase{1e15, "1E+15", "1000000000000000", "1000000000000000.0",
                                                    "1000000000000000.00"},
                                         NumberCase{3.4028235e38, "3.4028235E+38",
                                                    "340282350000000000000000000000000000000",
                                                    "340282350000000000000000000000000000000.0",
                                                    "340282350000000000000000000000000000000.00"}));

TEST(Format, DoublesUseTheirOwnShortestForm) {
    EXPECT_EQ(Format("{0}", 0.1), "0.1");
    // This sum is done in float, where it lands on the float nearest 0.3. The double sum below
    // misses the double nearest 0.3 and needs 17 digits.
    EXPECT_EQ(Format("{0}", 0.1f + 0.2f), "0.3");
    EXPECT_EQ(Format("{0}", 0.1 + 0.2), "0.30000000000000004");
    // 2.25 is exact in binary, so this is a true half: it goes up to 2.3, not to the even 2.2.
    EXPECT_EQ(Format("{0:F1}", 2.25), "2.3");
}

TEST(Format, SignificantCutsTheNoiseOfFloatSumsOnly) {
    const float widerLight = 0.2f + 0.05f + 0.05f;  // the bulb's bonus with two levels of the upgrade
    // The product can land a hair off 30 in float, and the plain form would print those extra
    // digits.
    EXPECT_EQ(Format("+{0}%", Significant(widerLight * 100.0f)), "+30%");
    EXPECT_EQ(Format("{0}", Significant(12.5f)), "12.5");
    EXPECT_EQ(Format("{0}", Significant(0.1f)), "0.1");
    EXPECT_EQ(Format("{0}", Significant(-3.25f)), "-3.25");
    // Six digits must come through unchanged, so the cut may not fall earlier than that.
    EXPECT_EQ(Format("{0}", Significant(123456.0f)), "123456");
}

TEST(Format, IntegersOfEveryWidth) {
    EXPECT_EQ(Format("{0} {1} {2} {3}", 35, -7, 4000000000u, int64_t{-9000000000}), "35 -7 4000000000 -9000000000");
    // The lowest value has no positive counterpart in 64 bits, so printing it by negating first
    // would overflow.
    EXPECT_EQ(Format("{0}", std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    // Integers take the fixed forms too and get zeros as decimals.
    EXPECT_EQ(Format("{0:F0}|{0:F2}|{1:F1}", 5, -3), "5|5.00|-3.0");
}

TEST(Format, TextsBooleansAndVectors) {
    const std::string name = "Tuna";
    const std::string_view view = "Bottom";
    const char* none = nullptr;
    // A null text prints as nothing, so the line ends right after the bar, and true is written
    // with a capital.
    EXPECT_EQ(Format("[HookFish] '{0}' {1} {2} {3}|{4}", name, view, "lit", true, none),
              "[HookFish] 'Tuna' Bottom lit True|");
    // A number form on a text is ignored rather than treated as an error.
    EXPECT_EQ(Format("{0:F1}", "text"), "text");
    // Without a form, vector parts get two decimals; with one, as in the Vec2 check below, it
    // applies to each part, so 1.25 becomes 1.3.
    EXPECT_EQ(Format("rodPoint={0} -> hookPoint={1}", Vec3(0.0f, 4.5f, 0.0f), Vec3(-1.0f, -12.25f, 0.0f)),
              "rodPoint=(0.00, 4.50, 0.00) -> hookPoint=(-1.00, -12.25, 0.00)");
    EXPECT_EQ(Format("{0:F1}", Vec2(1.25f, 2.0f)), "(1.3, 2.0)");
}

TEST(Format, ItemsInAnyOrderAndRepeated) {
    // Text outside the items, here not ASCII, has to pass through unchanged.
    EXPECT_EQ(Format("[FloatDistanceTracker] 返回完成 +{0:F1}m，累计: {1:F1}m", 12.34f, 40.0f),
              "[FloatDistanceTracker] 返回完成 +12.3m，累计: 40.0m");
    EXPECT_EQ(Format("{1}/{0} {1}", 3, 8), "8/3 8");
    EXPECT_EQ(Format("no items"), "no items");
}

TEST(Format, BracesAndBadItemsAreLeftReadable) {
    struct Case {
        const char* fmt;
        const char* expected;
    };
    const Case cases[] = {
        {"{{0}} is {0}", "{0} is 7"},
        {"{1}", "{1}"},
        {"{0:X}", "{0:X}"},
        {"{0:F}", "{0:F}"},
        {"{0:F-1}", "{0:F-1}"},
        {"{0:F100}", "{0:F100}"},
        {"{-1}", "{-1}"},
        {"{}", "{}"},
        {"{x}", "{x}"},
        {"{99999999999999999999}", "{99999999999999999999}"},
        {"open {0", "open {0"},
        {"close } only", "close } only"},
        {"}}{{", "}{"},
        {"{", "{"},
    };
    // The only argument is 7, so index 1 is out of range and stays as written, as do unknown
    // forms, a decimal count of 100 and an index too long for an integer. Doubled braces shrink to
    // one: "{{0}} is {0}" becomes "{0} is 7".
    for (const Case& c : cases) EXPECT_EQ(Format(c.fmt, 7), c.expected) << c.fmt;
}

}  // namespace
}  // namespace pf
