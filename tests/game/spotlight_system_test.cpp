// The spotlight: switching on at depth, draining to exhaustion, power from outside, the range factor
// and its timed multipliers, and the round reset.
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "Script/Hook/HookData.h"
#include "Script/Lighting/SpotlightSystem.h"
#include "Script/UI/BasePanel.h"
#include "light_scene.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"

namespace deepline {
namespace {

using testing_support::LightScene;
using Reports = std::vector<std::pair<float, float>>;

// Log lines for on, off and power exhausted. They have to match the system's own texts exactly in
// wording, or the counts below find nothing. Running out of power writes both the last and the
// second one.
constexpr const char* kOn = "[SpotlightSystem] 探照灯 激活";
constexpr const char* kOff = "[SpotlightSystem] 探照灯 关闭";
constexpr const char* kExhausted = "[SpotlightSystem] 电量耗尽，探照灯关闭";

// Adds a wait for exhaustion to the light scene, which supplies the hook, the lamp and the lists
// of reports and toggles that the tests compare.
class Spotlight : public LightScene {
protected:
    // Runs frames until the light is exhausted; the game time it took, or -1.
    double SecondsUntilExhausted(float limit = 60.0f) {
        const double start = engine.Clock().time;
        // The sum in t just limits the number of frames; the result comes from the engine's clock,
        // so rounding in the sum does not reach it.
        for (float t = 0.0f; t < limit; t += kFrame) {
            Released();
            if (data->spotlightPowerExhausted) return engine.Clock().time - start;
        }
        return -1.0;
    }
};

TEST_F(Spotlight, SwitchesOnAtTheActivationDepthAndGoesOutOnceAfterFiftySecondsOfDefaultDrain) {
    Start();
    SetDepth(1999.0f);
    Run(1.0f);
    EXPECT_FALSE(data->spotlightActive) << "above the activation depth the light stays off";
    EXPECT_EQ(LogCount(kOn), 0);

    // The activation depth itself counts as deep enough: 1999 leaves the light off and 2000
    // switches it on.
    SetDepth(2000.0f);
    Released();
    EXPECT_TRUE(data->spotlightActive);
    EXPECT_TRUE(lamp->Enabled());
    EXPECT_EQ(toggles, std::vector<bool>{true});
    EXPECT_EQ(LogCount(kOn), 1);
    ASSERT_NE(LightPowerPanel(), nullptr) << "the light-power panel rides on the hook while the light is on";
    EXPECT_TRUE(LightPowerPanel()->IsOpen());
    EXPECT_EQ(LightPowerPanel()->GetTransform().Parent(), &hookObject->GetTransform());

    const double seconds = SecondsUntilExhausted();
    EXPECT_NEAR(seconds, 50.0, 0.05) << "100 power at 2 per second";
    EXPECT_FALSE(data->spotlightActive) << "the exhausting frame switches the light off";
    EXPECT_FALSE(lamp->Enabled());
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
    EXPECT_FALSE(LightPowerPanel()->IsOpen());
    EXPECT_EQ(data->SpotlightCurrentPower(), 0.0f);

    // The hook is still at depth, so a light that came back by itself, or a message repeated in
    // each frame, would show up in the counts.
    Run(2.0f);
    EXPECT_EQ(LogCount(kExhausted), 1) << "the message comes once per exhaustion, not once per frame";
    EXPECT_EQ(LogCount(kOff), 1);
    EXPECT_FALSE(data->spotlightActive) << "exhausted, the light stays off at depth";
}

TEST_F(Spotlight, ThrottlesItsPowerReportsWhileDrainingButTheLightPowerPanelFollowsEveryChange) {
    Start();
    SetDepth(2500.0f);
    Released();
    BasePanel* panel = LightPowerPanel();
    ASSERT_NE(panel, nullptr);
    // Drops the reports of the start and the switch-on, so the list holds just those sent while
    // draining.
    powerReports.clear();
    Run(0.4f);  // 0.8 of power: under the report step
    EXPECT_TRUE(powerReports.empty());
    EXPECT_EQ(panel->GetTextContent("Power"), "99/100");
    Run(0.2f);
    ASSERT_EQ(powerReports.size(), 1u);
    // 98.96 is 1.04 below 100, or 0.52 seconds of drain at 2 per second: the first frame in which
    // the drop has passed 1.
    EXPECT_NEAR(powerReports[0].first, 98.96f, 0.01f) << "the first level more than 1 below the reset's 100";
}

TEST_F(Spotlight, StaysOnWhenTheHookRisesBackAboveTheActivationDepth) {
    Start();
    SetDepth(2100.0f);
    Released();
    SetDepth(300.0f);
    // Five seconds at 2 per second take 10 of the 100, although the hook is far above the depth
    // that switched the light on.
    Run(5.0f);
    EXPECT_TRUE(data->spotlightActive);
    EXPECT_NEAR(data->SpotlightCurrentPower(), 90.0f, 0.1f) << "and keeps draining";
    EXPECT_EQ(toggles, std::vector<bool>{true});
}

TEST_F(Spotlight, AddedPowerClearsExhaustionAndTheLightReturnsOnlyAtDepth) {
    Start();
    SetDepth(2000.0f);
    // Also catches the -1 that stands for a light that did not run out in time.
    ASSERT_GT(SecondsUntilExhausted(), 0.0);
    // Between the surface and the activation depth, the end of exhaustion and the return of the
    // light can be seen apart: power clears the first, and depth is needed for the second.
    SetDepth(1500.0f);
    powerReports.clear();

    spotlight->AddPower(20.0f);
    EXPECT_FALSE(data->spotlightPowerExhausted);
    // Power from outside is reported at once, as the current power and the maximum, with no wait
    // for a report step.
    EXPECT_EQ(powerReports, (Reports{{20.0f, 100.0f}}));
    Released();
    EXPECT_FALSE(data->spotlightActive) << "above the activation depth it stays off";

    SetDepth(2000.0f);
    Released();
    EXPECT_TRUE(data->spotlightActive);
}

TEST_F(Spotlight, MorePowerCapacityLeavesThePowerWhereItIs) {
    Start();
    spotlight->AddMaxPower(5.0f);
    EXPECT_EQ(data->spotlightMaxPower, 105.0f);
    EXPECT_EQ(data->SpotlightCurrentPower(), 100.0f);
    // The list holds exactly one entry, so Start has to leave it empty of its own start-up
    // reports.
    EXPECT_EQ(powerReports, (Reports{{100.0f, 105.0f}}));
}

TEST_F(Spotlight, ATimedMultiplierWidensTheLightForItsDurationOfGameTime) {
    // Set before Start, because the radius found there is the base that the factor multiplies: 4
    // becomes 8.
    lamp->outerRadius = 4.0f;
    Start();
    spotlight->AddTemporaryRangeMultiplier(2.0f, 10.0f);
    EXPECT_EQ(lamp->outerRadius, 8.0f);
    EXPECT_EQ(lamp->innerRadius, 2.0f);

    engine.Clock().timeScale = 0.0f;
    // Twenty seconds of frames would outlast the timer of 10 twice over if it did not follow the
    // scaled game time.
    Run(20.0f);
    EXPECT_EQ(lamp->outerRadius, 8.0f) << "a paused game does not advance the timer";
    engine.Clock().timeScale = 1.0f;
    // 9.9 seconds leave the timer just short of its 10; the 0.2 after that takes it past the end.
    Run(9.9f);
    EXPECT_EQ(lamp->outerRadius, 8.0f);
    Run(0.2f);
    EXPECT_EQ(lamp->outerRadius, 4.0f);
    EXPECT_EQ(rangeReports, (std::vector<float>{2.0f, 1.0f}));
}

TEST_F(Spotlight, TemporaryMultipliersMultiplyAndPermanentBonusesAdd) {
    Start();
    // A duration this long does not run out during the test, so the factor changes by the calls
    // alone.
    spotlight->AddTemporaryRangeMultiplier(1.5f, std::numeric_limits<float>::max());
    spotlight->AddTemporaryRangeMultiplier(1.5f, std::numeric_limits<float>::max());
    spotlight->AddPermanentRangeBonus(0.2f);
    // The multipliers give 1.5 * 1.5 = 2.25 and the bonus is added afterwards: 2.45. If it were
    // multiplied as well, the result would be 2.7.
    EXPECT_FLOAT_EQ(spotlight->RangeFactor(), 2.45f);
    EXPECT_FLOAT_EQ(lamp->outerRadius, 4.0f * 2.45f);
    // Takes out one of the two equal multipliers by division: 2.25 / 1.5 + 0.2 = 1.7.
    spotlight->RemoveTemporaryMultiplier(1.5f);
    EXPECT_FLOAT_EQ(spotlight->RangeFactor(), 1.7f);
    EXPECT_FLOAT_EQ(rangeReports.back(), 1.7f);
}

TEST_F(Spotlight, RefusesARangeMultiplierThatCouldNeverBeDividedOutAgain) {
    Start();
    for (float bad : {0.0f, -2.0f}) {
        spotlight->AddTemporaryRangeMultiplier(bad, 5.0f);
        // The removal has to refuse the same values, since dividing by 0 or by -2 would spoil a
        // factor that was not multiplied by them.
        spotlight->RemoveTemporaryMultiplier(bad);
    }
    EXPECT_EQ(spotlight->RangeFactor(), 1.0f);
    EXPECT_EQ(lamp->outerRadius, 4.0f);
    EXPECT_TRUE(rangeReports.empty());
}

TEST_F(Spotlight, ARoundResetRefillsNarrowsAndSwitchesOffButKeepsTheRaisedCapacity) {
    Start();
    SetDepth(2200.0f);
    Released();
    Run(3.0f);
    spotlight->AddMaxPower(5.0f);
    spotlight->AddTemporaryRangeMultiplier(2.0f, 30.0f);
    spotlight->AddPermanentRangeBonus(0.5f);
    // Clears what the set-up caused, so the lists compared below hold the effects of the reset
    // alone.
    ForgetEvents();

    spotlight->ResetForNewRound();
    // Refilled to the raised maximum of 105, not to the 100 the light started with.
    EXPECT_EQ(data->SpotlightCurrentPower(), 105.0f);
    EXPECT_EQ(data->spotlightMaxPower, 105.0f);
    EXPECT_FALSE(data->spotlightActive);
    EXPECT_FALSE(data->spotlightPowerExhausted);
    EXPECT_FALSE(lamp->Enabled());
    EXPECT_EQ(spotlight->RangeFactor(), 1.0f);
    EXPECT_EQ(lamp->outerRadius, 4.0f);
    EXPECT_EQ(lamp->innerRadius, 1.0f);
    EXPECT_EQ(toggles, std::vector<bool>{false});
    EXPECT_EQ(powerReports, (Reports{{105.0f, 105.0f}}));
    EXPECT_FALSE(LightPowerPanel()->IsOpen());

    SetDepth(0.0f);
    // Longer than the 30 seconds of the multiplier. If its timer still ran, it would divide the
    // factor of 1 by 2 and leave 0.5. At depth 0 the light stays off meanwhile.
    Run(31.0f);
    EXPECT_EQ(spotlight->RangeFactor(), 1.0f) << "the stopped timer divides nothing later";
}

TEST_F(Spotlight, TheLastCrumbOfPowerIsSpentThoughTheHookDataIgnoresSoSmallAChange) {
    Start();
    // The step from 0.0005 to 0 is too small for the data's setter to take, so exhaustion must not
    // depend on the stored power reaching exactly 0.
    data->SetSpotlightCurrentPower(0.0005f);
    ASSERT_GT(data->SpotlightCurrentPower(), 0.0f);
    spotlight->ConsumePower(0.04f);
    EXPECT_TRUE(data->spotlightPowerExhausted);
    EXPECT_EQ(LogCount(kExhausted), 1);
}

TEST_F(Spotlight, WithoutReferencesItSaysWhatIsMissingAndItsTickDoesNothing) {
    engine.Destroy(hookObject);
    // Lets a frame pass after the hook is destroyed, before the new system goes looking for it.
    Released();
    SpotlightSystem* orphan = engine.CreateObject("Orphan")->AddBehaviour<SpotlightSystem>();
    log.Clear();
    orphan->Initialize();
    for (const char* line : {"[SpotlightSystem] 未找到 HookController", "[SpotlightSystem] 未找到 HookData",
                             "[SpotlightSystem] 未找到 Spotlight GlowSource 组件"})
        EXPECT_TRUE(log.Has(pf::LogLevel::Error, line)) << line;
    // There is nothing to compare here: the test passes if frames run without a hook, data or
    // lamp.
    Run(1.0f);
}

}  // namespace
}  // namespace deepline
