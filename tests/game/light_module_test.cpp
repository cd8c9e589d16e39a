// Light fish: what a hooked fish with a light module gives, how often, and what is taken back.
#include <gtest/gtest.h>

#include <limits>

#include "Script/Fish/Fish.h"
#include "Script/Fish/Modules/BatteryPowerModule.h"
#include "Script/Fish/Modules/BulbLightModule.h"
#include "Script/Fish/Modules/ElectricEelModule.h"
#include "Script/Fish/Modules/LanternFishModule.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookFish.h"
#include "light_fish_scene.h"
#include "platform/base/log.h"

namespace deepline {
namespace {

constexpr const char* kLanternOff = "[LanternFishModule] 脱钩，光照范围加成已移除";

using testing_support::LightFish;

TEST_F(LightFish, ALanternFishWidensTheLightWhileHookedAndTakesItBackOnce) {
    SpawnFishWith<LanternFishModule>();
    fish->NotifyHooked(carrier);
    EXPECT_FLOAT_EQ(spotlight->RangeFactor(), 1.5f);
    EXPECT_EQ(LogCount("[LanternFishModule] 光照范围 +50%"), 1);

    Land();
    EXPECT_FLOAT_EQ(spotlight->RangeFactor(), 1.0f);
    EXPECT_EQ(LogCount(kLanternOff), 1) << "release and pool return both follow; only the first removes";

    // This is the same fish object again, so its return to the pool must also have cleared the
    // once-per-trip mark.
    fish->OnGetFromPool();
    fish->NotifyHooked(carrier);
    EXPECT_FLOAT_EQ(spotlight->RangeFactor(), 1.5f) << "a new trip out of the pool gives it again";
}

TEST_F(LightFish, ALanternMultiplierOfZeroOrLessFallsBackSoTheLightIsNeverBlackedOut) {
    struct Case {
        float own;
        float hookDefault;
        float applied;
    };
    // A multiplier counts only when above zero: the fish's own first, then the one in the hook
    // data, then 1.5. So {1.2, 1.5} gives 1.2, {0, 2} falls through to 2, and {-1, -3} passes both
    // by and gives 1.5.
    for (const Case& c : {Case{1.2f, 1.5f, 1.2f}, Case{0, 2, 2}, Case{0, 0, 1.5f}, Case{-1, -3, 1.5f}}) {
        SCOPED_TRACE(testing::Message() << c.own << " / " << c.hookDefault);
        data->lanternRangeMultiplier = c.hookDefault;
        LanternFishModule* lantern = SpawnFishWith<LanternFishModule>();
        lantern->rangeMultiplier = c.own;
        fish->NotifyHooked(carrier);
        EXPECT_FLOAT_EQ(lantern->AppliedMultiplier(), c.applied);
        EXPECT_FLOAT_EQ(spotlight->RangeFactor(), c.applied);
        Land();
        EXPECT_FLOAT_EQ(spotlight->RangeFactor(), 1.0f);
    }
}

TEST_F(LightFish, AnElectricEelFishFeedsPowerButLeavesAnExhaustedLightOff) {
    SetDepth(2000.0f);
    Released();
    // Power drains frame by frame. The cap of 4000 frames ends the loop if the light does not run
    // out, and the assertion below then reports it.
    for (int i = 0; i < 4000 && !data->spotlightPowerExhausted; ++i) Released();
    ASSERT_TRUE(data->spotlightPowerExhausted);

    SpawnFishWith<ElectricEelModule>();
    fish->NotifyHooked(carrier);
    // A second notice with no pool return in between belongs to the same trip: power goes from 0
    // to 20, not to 40.
    fish->NotifyHooked(carrier);
    EXPECT_EQ(data->SpotlightCurrentPower(), 20.0f) << "given once per trip";
    EXPECT_EQ(LogCount("[ElectricEelModule] 电量 +20"), 1);
    // Gives the spotlight system a second of frames in which it could relight; the exhausted flag
    // must hold the light off despite the 20 power.
    Run(1.0f);
    EXPECT_TRUE(data->spotlightPowerExhausted);
    EXPECT_FALSE(data->spotlightActive);
}

TEST_F(LightFish, ABatteryFishRaisesCapacityAndPowerInTheHookDataEvenWithoutASpotlightSystem) {
    engine.Destroy(&spotlight->Owner());
    Released();
    // Starting at 60 leaves room below the maximum, so the gain shows in full: 60 becomes 65 while
    // the maximum goes from 100 to 110.
    data->SetSpotlightCurrentPower(60.0f);
    auto* battery = SpawnFishWith<BatteryPowerModule>();
    battery->maxPowerBonus = 10.0f;
    fish->NotifyHooked(carrier);
    EXPECT_EQ(data->spotlightMaxPower, 110.0f);
    EXPECT_EQ(data->SpotlightCurrentPower(), 65.0f);
    EXPECT_EQ(LogCount("[BatteryPowerModule] 电量上限 +10，电量 +5"), 1);
}

TEST_F(LightFish, ABulbFishWidensTheLightForTheRoundOnlyWithASpotlightSystem) {
    SpawnFishWith<BulbLightModule>();
    fish->NotifyHooked(carrier);
    Land();
    EXPECT_FLOAT_EQ(spotlight->RangeFactor(), 1.2f) << "kept after the fish is gone";
    EXPECT_EQ(LogCount("[BulbLightModule] 永久光照范围 +20%"), 1);
    spotlight->ResetForNewRound();
    EXPECT_FLOAT_EQ(spotlight->RangeFactor(), 1.0f);

    engine.Destroy(&spotlight->Owner());
    Released();
    // With the system gone there is no light to widen, so the module must not count itself as
    // applied. The battery needs no system because its gain goes into the hook data.
    auto* orphan = SpawnFishWith<BulbLightModule>();
    fish->NotifyHooked(carrier);
    EXPECT_FALSE(orphan->IsApplied());
}

TEST_F(LightFish, ModulesGiveNothingWithoutHookData) {
    // The modules reach the hook data through the carrier's controller. Cutting that link hides
    // the data from them, while `data` can still be read for the checks at the end.
    carrier->hookController = nullptr;
    auto* eel = SpawnFishWith<ElectricEelModule>();
    fish->NotifyHooked(carrier);
    EXPECT_FALSE(eel->IsApplied());
    // Spawning again replaces `fish`, so the next notice goes to the battery fish and not to the
    // eel.
    auto* battery = SpawnFishWith<BatteryPowerModule>();
    fish->NotifyHooked(carrier);
    EXPECT_FALSE(battery->IsApplied());
    EXPECT_EQ(data->SpotlightCurrentPower(), 100.0f);
    EXPECT_EQ(data->spotlightMaxPower, 100.0f);
}

}  // namespace
}  // namespace deepline
