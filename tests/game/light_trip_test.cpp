// Light fish over their trips out of the pool: a second hook notice in the same trip gives nothing
// more, the next trip gives again, and a lantern fish pooled without being let go first still takes
// its light back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Script/Fish/Modules/BatteryPowerModule.h"
#include "Script/Fish/Modules/BulbLightModule.h"
#include "Script/Fish/Modules/ElectricEelModule.h"
#include "Script/Fish/Modules/LanternFishModule.h"
#include "Script/Hook/HookData.h"
#include "light_fish_scene.h"

namespace deepline {
namespace {

using testing_support::LightFish;

TEST_F(LightFish, ALightFishGivesItsBonusOnceATripHoweverOftenItIsHooked) {
    struct Case {
        std::string module;
        std::function<void()> spawn;
        std::function<float()> measure;
        float afterOneHook;
        float afterTheNextTrip;
    };
    const std::vector<Case> cases{
        {"battery", [this] { SpawnFishWith<BatteryPowerModule>(); }, [this] { return data->spotlightMaxPower; }, 105.0f, 110.0f},
        {"eel", [this] { SpawnFishWith<ElectricEelModule>(); }, [this] { return data->SpotlightCurrentPower(); }, 70.0f, 90.0f},
        {"bulb", [this] { SpawnFishWith<BulbLightModule>(); }, [this] { return spotlight->RangeFactor(); }, 1.2f, 1.4f},
        {"lantern", [this] { SpawnFishWith<LanternFishModule>(); }, [this] { return spotlight->RangeFactor(); }, 1.5f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        data->spotlightMaxPower = 100.0f;
        data->SetSpotlightCurrentPower(50.0f);
        spotlight->ResetForNewRound();
        data->SetSpotlightCurrentPower(50.0f);
        c.spawn();

        fish->NotifyHooked(carrier);
        EXPECT_FLOAT_EQ(c.measure(), c.afterOneHook);
        fish->NotifyHooked(carrier);  // hooked again by the same carrier before it came back
        EXPECT_FLOAT_EQ(c.measure(), c.afterOneHook);
        Land();

        fish->OnGetFromPool();
        fish->NotifyHooked(carrier);
        EXPECT_FLOAT_EQ(c.measure(), c.afterTheNextTrip) << "a new trip out of the pool gives again";
        Land();
    }
}

TEST_F(LightFish, ALanternFishPooledStraightFromTheHookTakesItsLightBack) {
    SpawnFishWith<LanternFishModule>();
    fish->NotifyHooked(carrier);
    ASSERT_FLOAT_EQ(spotlight->RangeFactor(), 1.5f);

    fish->OnReturnToPool(nullptr);  // pooled without a release, as a recycled or cleared fish is

    EXPECT_FLOAT_EQ(spotlight->RangeFactor(), 1.0f);
    EXPECT_EQ(LogCount("[LanternFishModule] 脱钩，光照范围加成已移除"), 1);
}

}  // namespace
}  // namespace deepline
