#include <gtest/gtest.h>

#include <vector>

#include "platform/input/haptics.h"

namespace pf {
namespace {

std::vector<int> s_buzzes;
void Record(int milliseconds) { s_buzzes.push_back(milliseconds); }

TEST(Haptics, AVibrationReachesTheBackendsVibratorAndIsDroppedWithoutOne) {
    s_buzzes.clear();
    Vibrate(30);  // no vibrator: nothing happens
    SetVibrator(&Record);
    Vibrate(30);
    Vibrate(0);  // nothing to feel
    SetVibrator(nullptr);
    Vibrate(30);
    EXPECT_EQ(s_buzzes, std::vector<int>{30});
}

}  // namespace
}  // namespace pf
