// The hook bonus fish on a small hook scene with a carrier: what each module puts on the hook or
// the spawner when its fish is hooked, and when that ends.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

#include "Script/Fish/Fish.h"
#include "Script/Fish/FishManager.h"
#include "Script/Fish/Modules/FishHookLimitModule.h"
#include "Script/Fish/Modules/FishHookModule.h"
#include "Script/Fish/Modules/FishHookScaleModule.h"
#include "Script/Fish/Modules/FishHookSpeedModule.h"
#include "Script/Fish/Modules/FishHorizontalSpeedModule.h"
#include "Script/Fish/Modules/FishSpawnSlowModule.h"
#include "Script/Hook/HookFish.h"
#include "hook_scene.h"
#include "platform/physics/collider.h"

namespace deepline {
namespace {

using testing_support::HookScene;
using testing_support::ScreenAt;
using State = HookController::HookState;

// Each test begins with the hook diving and an empty carrier. Tests that bring the hook back to
// the rod must allow a throw and hold again before they can hook more fish.
class HookBonusTest : public HookScene {
protected:
    HookBonusTest() {
        // The base for the limits expected below: one default limit fish makes it 6.
        data->hookFishLimit = 5;
        carrier = hookObject->AddBehaviour<HookFish>();
        AllowThrow();
        Held();  // diving: contacts hook fish
    }

    // A free fish with a hook attachment module and the given bonus modules.
    template <class... Modules>
    Fish* MakeFish() {
        // The object stays inactive until its modules and collider are on, because the fish looks
        // for its modules when it is activated. That also pools it, so it has to be taken out of
        // the pool before it can be hooked. With no bonus modules given, this makes a plain fish.
        pf::SceneObject* object = engine.CreateObject("BonusFish");
        object->SetActive(false);
        Fish* fish = object->AddBehaviour<Fish>();
        object->AddBehaviour<FishHookModule>();
        (object->AddBehaviour<Modules>(), ...);
        object->AddBehaviour<pf::BoxCollider>()->isTrigger = true;
        object->SetActive(true);  // creation: modules found, the fish pooled
        fish->OnGetFromPool();
        return fish;
    }
    Fish* PlainFish() { return MakeFish(); }
    // Reports the contact straight to the carrier, so no test has to steer the hook into a fish.
    void Hook(Fish* fish) { pf::Engine::SendTriggerEntry(*carrier, *fish->Owner().GetBehaviour<pf::BoxCollider>()); }
    // The order of the list matters: the fish hooked first is the first to be let go when the
    // limit is passed.
    void HookAll(std::initializer_list<Fish*> fish) {
        for (Fish* f : fish) Hook(f);
    }
    void BackToRod() {
        ASSERT_GT(FramesUntilState(State::Idle, std::nullopt), 0);
        Released(20);  // the scale tween settles
    }
    float HookScale() const { return hookObject->GetTransform().LocalScale().x; }

    HookFish* carrier = nullptr;
};

template <class T>
T* ModuleOf(Fish* fish) {
    return fish->GetModule<T>();
}

struct BonusLimitCase {
    const char* name;
    int bonus;
    int limit;
};

TEST_F(HookBonusTest, ALimitFishChangesTheLimitOnceNeverBelowOneUntilTheRoundEnds) {
    // The base is 5, so -10 would give -5, which is held at 1.
    const BonusLimitCase cases[] = {
        {"the default", 1, 6},
        {"a large negative amount", -10, 1},
        {"zero adds nothing but counts as applied", 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fish* fish = MakeFish<FishHookLimitModule>();
        auto* module = ModuleOf<FishHookLimitModule>(fish);
        // Set before the fish is hooked, since that is when the amount is put on the hook.
        module->hookFishLimitBonus = c.bonus;
        Hook(fish);
        fish->NotifyHooked(carrier);  // a second notice in the same trip
        EXPECT_EQ(hook->CurrentHookFishLimit(), c.limit);
        EXPECT_TRUE(module->IsBonusApplied());
        fish->NotifyRoundEnd();
        // A second round end must take nothing more: with the default bonus the limit would
        // otherwise drop to 4.
        fish->NotifyRoundEnd();
        EXPECT_EQ(hook->CurrentHookFishLimit(), 5);
        // The -10 is taken back in full although the limit showed 1, so the lower bound applies to
        // the result and not to the stored bonus.
        EXPECT_EQ(hook->GetExtraHookFishLimitBonus(), 0);
        EXPECT_FALSE(module->IsBonusApplied());
        // Empties the carrier, so the next case does not start with this fish on the hook.
        carrier->ReleaseFish();
    }
}

TEST_F(HookBonusTest, TheLimitBonusStaysAfterItsFishIsPushedOffByTheLimit) {
    Fish* limitFish = MakeFish<FishHookLimitModule>();
    Hook(limitFish);
    ASSERT_EQ(hook->CurrentHookFishLimit(), 6);
    // With the limit fish this makes seven for a limit of 6, so the last contact pushes off the
    // oldest.
    for (int i = 0; i < 6; ++i) Hook(PlainFish());
    EXPECT_EQ(carrier->HookedCount(), 6);
    EXPECT_EQ(carrier->HookedFishes().front().Get() == limitFish, false) << "the oldest, the limit fish, was let go";
    EXPECT_EQ(hook->CurrentHookFishLimit(), 6);
}

TEST_F(HookBonusTest, EachSpeedFishAddsItsBonusWhileHookedAndTakesItBackWhenLetGo) {
    data->hookFishLimit = 2;
    data->diveSpeed = 10.0f;
    Fish* a = MakeFish<FishHookSpeedModule>();
    Fish* b = MakeFish<FishHookSpeedModule>();
    HookAll({a, b});
    // Two fish of 2 each, on top of the dive speed of 10. Unlike the limit bonus, each share
    // leaves with its own fish.
    EXPECT_EQ(hook->GetExtraSpeedBonus(), 4.0f);
    EXPECT_EQ(hook->CurrentSpeed(), 14.0f);
    Hook(PlainFish());  // the limit of 2 lets a go
    EXPECT_EQ(hook->GetExtraSpeedBonus(), 2.0f);
    carrier->ReleaseFish();
    EXPECT_EQ(hook->GetExtraSpeedBonus(), 0.0f);
}

TEST_F(HookBonusTest, ScaleFishMultiplyTheHooksSizeUntilTheHookIsBackAtTheRod) {
    const float base = HookScale();
    // Each fish multiplies by 1.5, so two give 1.5 * 1.5 = 2.25 rather than the 2 that adding
    // would give.
    HookAll({MakeFish<FishHookScaleModule>(), MakeFish<FishHookScaleModule>()});
    // The size changes over several frames, so it is compared after the tween has had time to end.
    Held(20);
    EXPECT_FLOAT_EQ(HookScale(), base * 2.25f);
    carrier->ReleaseFish();
    Held(5);
    EXPECT_FLOAT_EQ(HookScale(), base * 2.25f) << "letting the fish go takes nothing back";
    BackToRod();
    EXPECT_FLOAT_EQ(HookScale(), base);
}

TEST_F(HookBonusTest, ASpawnSlowFishStretchesTheIntervalOnceUntilTheHookIsBackAtTheRod) {
    Fish* early = MakeFish<FishSpawnSlowModule>();
    Hook(early);
    EXPECT_FALSE(ModuleOf<FishSpawnSlowModule>(early)->IsBonusApplied()) << "no spawner: stays unapplied";

    FishManager* spawner = engine.CreateObject("Spawner")->AddBehaviour<FishManager>();
    ASSERT_EQ(FishManager::Instance(), spawner);
    const float base = spawner->SpawnInterval();
    early->NotifyHooked(carrier);  // a later notice in the same trip tries again
    Fish* fish = MakeFish<FishSpawnSlowModule>();
    Hook(fish);
    fish->NotifyHooked(carrier);
    // The early fish and the later one each double the interval. If the repeated notice counted
    // too, the factor would be 8.
    EXPECT_FLOAT_EQ(spawner->SpawnInterval(), base * 4.0f) << "two fish of 2, each once";
    BackToRod();
    EXPECT_FLOAT_EQ(spawner->SpawnInterval(), base);
}

// A fish let go and pooled comes back as a new fish: what it gave once on its last trip it gives
// again on this one.
TEST_F(HookBonusTest, AFishBackFromThePoolGivesItsOncePerTripBonusAgain) {
    // Made before any fish is hooked, because the slow-down finds nothing to act on without a
    // spawner.
    FishManager* spawner = engine.CreateObject("Spawner")->AddBehaviour<FishManager>();
    const float baseInterval = spawner->SpawnInterval();
    // Each reading is turned into a number of applications, so one pair of checks fits all three
    // modules: a doubled interval gives log2(2) = 1, a sideways speed of 20 gives (20 - 15) / 5 =
    // 1, and a limit of 6 gives 6 - 5 = 1.
    struct Case {
        const char* name;
        std::function<Fish*()> make;
        std::function<float()> given;  // how many times the fish's amount is on
    };
    const Case cases[] = {
        {"spawn slow-down", [this] { return MakeFish<FishSpawnSlowModule>(); },
         [&] { return std::log2(spawner->SpawnInterval() / baseInterval); }},
        {"sideways speed", [this] { return MakeFish<FishHorizontalSpeedModule>(); },
         [&] { return (hook->CurrentHorizontalReturnSpeed() - 15.0f) / 5.0f; }},
        {"hook limit", [this] { return MakeFish<FishHookLimitModule>(); },
         [&] { return static_cast<float>(hook->CurrentHookFishLimit() - 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fish* fish = c.make();
        Hook(fish);
        fish->NotifyHooked(carrier);
        EXPECT_FLOAT_EQ(c.given(), 1.0f) << "once in a trip however often it is hooked";
        // The release leaves these three bonuses on, which is why the next trip brings the reading
        // to 2 and not back to 1.
        carrier->ReleaseFish();
        // Going through the pool is what lets the module give again; another notice in the same
        // trip did not.
        fish->OnReturnToPool(nullptr);
        fish->OnGetFromPool();
        Hook(fish);
        EXPECT_FLOAT_EQ(c.given(), 2.0f) << "and once more on its next trip";
        carrier->ReleaseFish();
        BackToRod();  // the arrival clears both
        EXPECT_FLOAT_EQ(c.given(), 0.0f);
        // Sets the hook diving again, as the constructor did, so the next case can hook its fish.
        AllowThrow();
        Held();
    }
}

// One fish with every bonus: the release takes the speed back at the surface, the rest is still on
// when the round ends (a landed fish gets no round-end notice), and the rod clears it all after.
TEST_F(HookBonusTest, WhatTheSurfaceAndTheRoundEndLeaveIsClearedWhenTheHookArrives) {
    FishManager* spawner = engine.CreateObject("Spawner")->AddBehaviour<FishManager>();
    const float baseInterval = spawner->SpawnInterval();
    const float baseScale = HookScale();
    Fish* fish = MakeFish<FishHookLimitModule, FishHookSpeedModule,
                          FishHookScaleModule, FishHorizontalSpeedModule,
                          FishSpawnSlowModule>();
    Hook(fish);
    EXPECT_EQ(hook->CurrentHookFishLimit(), 6);
    EXPECT_EQ(hook->GetExtraSpeedBonus(), 2.0f);
    EXPECT_EQ(hook->CurrentHorizontalReturnSpeed(), 20.0f);
    EXPECT_FLOAT_EQ(spawner->SpawnInterval(), baseInterval * 2.0f);

    // The values as they stand while an event is raised. They have to be kept then, because
    // everything is cleared by the time the hook has settled at the rod.
    struct Seen {
        int limit;
        float speed;
        float sideways;
        float interval;
    };
    std::vector<Seen> seen;
    auto look = [&] {
        seen.push_back({hook->CurrentHookFishLimit(), hook->GetExtraSpeedBonus(), hook->CurrentHorizontalReturnSpeed(),
                        spawner->SpawnInterval()});
    };
    gm->HookReachSurface.Subscribe(look);
    gm->HookReachedTop.Subscribe(look);
    BackToRod();
    // One look at the surface and one at the top, so the loop below cannot pass on an empty list.
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.limit, 6);
        // Already 0 at the first look, so the fish was released before this handler heard of the
        // surface.
        EXPECT_EQ(s.speed, 0.0f);
        EXPECT_EQ(s.sideways, 20.0f);
        EXPECT_FLOAT_EQ(s.interval, baseInterval * 2.0f);
    }
    EXPECT_EQ(hook->CurrentHookFishLimit(), 5);
    EXPECT_EQ(hook->CurrentHorizontalReturnSpeed(), 15.0f);
    EXPECT_FLOAT_EQ(spawner->SpawnInterval(), baseInterval);
    // The size needs the extra frames that BackToRod runs after the arrival, since it shrinks back
    // gradually.
    EXPECT_FLOAT_EQ(HookScale(), baseScale);
}

}  // namespace
}  // namespace deepline
