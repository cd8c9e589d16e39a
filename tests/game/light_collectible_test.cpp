// Light collectibles: what a moving hook (or something riding on its carrier) collects, what each
// collectible gives, and how a sea slot brings collectibles back around.
#include <gtest/gtest.h>

#include <string>

#include "Script/Hook/HookData.h"
#include "Script/Hook/HookFish.h"
#include "Script/Lighting/Battery.h"
#include "Script/Lighting/CollectibleSlot.h"
#include "Script/Lighting/ElectricEel.h"
#include "Script/Lighting/LightBulb.h"
#include "light_scene.h"
#include "platform/base/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"

namespace deepline {
namespace {

// The part in brackets is the collectible's name when none has been set; a collectible with its
// own name logs that instead.
constexpr const char* kCollected = "[收集物] 被鱼钩收集";

class Collectibles : public testing_support::LightScene {
protected:
    Collectibles() { spotlight->Initialize(); }

    // A collectible of type T floating just below the hook's trigger (the lure's box at the hook).
    template <class T>
    T* Place(pf::Vec3 at) {
        pf::SceneObject* object = engine.CreateObject("Pickup");
        // Lowered by 0.3 from the point asked for, so a caller that wants the pickup exactly at a
        // point has to add 0.3 to y.
        object->GetTransform().SetPosition(at - pf::Vec3(0.0f, 0.3f, 0.0f));
        return object->AddBehaviour<T>();
    }
    template <class T>
    T* PlaceAtHook() {
        return Place<T>(HookPosition());
    }
    void Dive() {
        AllowThrow();
        // A failed ASSERT returns from Dive only, so the calling test would carry on with a hook
        // that is not diving.
        ASSERT_GT(FramesUntilState(HookController::HookState::Diving, testing_support::ScreenAt(0.0f)), 0);
    }
};

TEST_F(Collectibles, ABatteryTouchedByADivingHookRaisesCapacityAndPowerThenGoesAway) {
    Dive();
    Battery* battery = PlaceAtHook<Battery>();
    // Taken while the battery is alive: the pointer is no use once its object has been destroyed,
    // but the handle can still be asked.
    const pf::Handle<pf::SceneObject> object(&battery->Owner());
    Held(2);
    // Both start at 100 and gain 5. The capacity has to rise along with the power, or a full light
    // would have no room for the charge.
    EXPECT_EQ(data->spotlightMaxPower, 105.0f);
    EXPECT_EQ(data->SpotlightCurrentPower(), 105.0f);
    EXPECT_EQ(LogCount("[Battery] 电量上限 +5，电量 +5"), 1);
    EXPECT_EQ(LogCount(kCollected), 1);
    // Five frames, 0.1 seconds, have now passed since the battery was placed; the three after
    // these bring it to 0.16, past the delay.
    Held(3);
    EXPECT_TRUE(object) << "destroyed 0.1 s after the touch, not at once";
    Held(3);
    EXPECT_FALSE(object);
}

TEST_F(Collectibles, AnIdleHookAndOneHoldingAtTheBottomCollectNothing) {
    Battery* atRod = PlaceAtHook<Battery>();
    Released(3);
    EXPECT_EQ(LogCount(kCollected), 0) << "idle at the rod";
    EXPECT_TRUE(pf::Handle<pf::SceneObject>(&atRod->Owner()));

    // A short line, so that the hook soon reaches the bottom.
    data->lineLength = 1.0f;
    AllowThrow();
    ASSERT_GT(FramesUntilState(HookController::HookState::Bottom, testing_support::ScreenAt(0.0f)), 0);
    Battery* atBottom = PlaceAtHook<Battery>();
    Held(3);
    // The count also covers the first battery: the hook has since left the rod and dived, and that
    // one has still not been collected.
    EXPECT_EQ(LogCount(kCollected), 0) << "holding at the bottom";
    EXPECT_TRUE(pf::Handle<pf::SceneObject>(&atBottom->Owner()));
    EXPECT_EQ(data->spotlightMaxPower, 100.0f);
}

TEST_F(Collectibles, SomethingRidingOnTheCarrierCollectsForItsHook) {
    pf::SceneObject* carrierObject = engine.CreateObject("Carrier");
    // Kept inactive until hookController is set, so that the carrier has its hook from the moment
    // it wakes.
    carrierObject->SetActive(false);
    carrierObject->AddBehaviour<HookFish>()->hookController = hook;
    carrierObject->SetActive(true);
    pf::SceneObject* rider = engine.CreateObject("Rider", &carrierObject->GetTransform());
    // Far to the side of the hook, so that the contact can only be the rider's and not the hook's
    // own.
    rider->GetTransform().SetPosition(pf::Vec3(3.0f, -10.0f, 0.0f));
    rider->AddBehaviour<pf::RigidBody>()->SetBodyType(pf::BodyType::Kinematic);
    rider->AddBehaviour<pf::CircleCollider>()->radius = 0.3f;
    Dive();
    // Adding 0.3 cancels the shift in Place, so the eel sits right on the rider's centre at (3,
    // -10).
    Place<ElectricEel>(rider->GetTransform().Position() + pf::Vec3(0.0f, 0.3f, 0.0f));
    Held(2);
    EXPECT_EQ(LogCount("[ElectricEel] 恢复 20 电量"), 1);
    EXPECT_EQ(LogCount(kCollected), 1);
}

TEST_F(Collectibles, EachGivesItsOwnAmountOrTheHookDataDefault) {
    data->eelPowerAmount = 12.0f;
    data->SetSpotlightCurrentPower(50.0f);
    Dive();
    PlaceAtHook<ElectricEel>();
    Held(2);
    // The eel has no amount of its own set, so it gives the 12 from the hook data: 50 + 12 = 62.
    EXPECT_EQ(data->SpotlightCurrentPower(), 62.0f);
    EXPECT_EQ(LogCount("[ElectricEel] 恢复 12 电量"), 1);

    // PlaceAtHook asks for the hook's position again, because the diving hook has moved on since
    // the eel.
    LightBulb* bulb = PlaceAtHook<LightBulb>();
    // Set after the bulb is added but before a frame runs, so it is in place when the hook touches
    // it. The range factor becomes 1 + 0.5 = 1.5.
    bulb->rangeBonus = 0.5f;
    bulb->collectibleName = "灯泡";
    Held(2);
    EXPECT_FLOAT_EQ(spotlight->RangeFactor(), 1.5f);
    EXPECT_EQ(LogCount("[LightBulb] 永久光照范围 +50%"), 1);
    EXPECT_EQ(LogCount("[灯泡] 被鱼钩收集"), 1);
}

TEST_F(Collectibles, WithoutASpotlightSystemOneWarnsAndIsStillUsedUp) {
    engine.Destroy(&spotlight->Owner());
    // Destroy takes effect as the frame runs, so one has to pass before the system is really gone.
    Released();
    Dive();
    Battery* battery = PlaceAtHook<Battery>();
    const pf::Handle<pf::SceneObject> object(&battery->Owner());
    Held(2);
    EXPECT_TRUE(log.Has(pf::LogLevel::Warning, "[收集物] 未找到 SpotlightSystem，收集物将无法生效"));
    EXPECT_EQ(LogCount(kCollected), 1);
    // Nothing is gained, yet the battery is used up all the same: ten frames after it was placed,
    // its object is gone.
    EXPECT_EQ(data->spotlightMaxPower, 100.0f);
    Held(8);
    EXPECT_FALSE(object);
}

TEST_F(Collectibles, ASlotRefillsOnlyOutOfTheCamerasSightAfterItsCollectibleWasTaken) {
    pf::SceneObject* slotObject = engine.CreateObject("Slot");
    // Inactive while the template is assigned, so that the slot does not wake with nothing to
    // place.
    slotObject->SetActive(false);
    auto* slot = slotObject->AddBehaviour<CollectibleSlot>();
    slot->collectible = library.LoadTemplate("templates/collectibles/Battery.json");
    ASSERT_TRUE(slot->collectible);
    slotObject->SetActive(true);
    Released();
    // The first fill happens in full view of the camera; only a refill has to wait until the slot
    // is out of sight.
    ASSERT_NE(slot->Current(), nullptr);

    engine.Destroy(slot->Current());
    Released();
    EXPECT_EQ(slot->Current(), nullptr) << "in sight, the slot stays empty";

    pf::Transform& camera = pf::Camera::Main()->GetTransform();
    // The camera sees 5 units up and down, so 40 units lower leaves the slot well outside the
    // picture.
    camera.SetPosition(pf::Vec3(0.0f, -40.0f, -10.0f));  // the sea has moved the slot away
    Released();
    ASSERT_NE(slot->Current(), nullptr);
    // The new collectible is a child of the slot, so it moves wherever the slot is moved.
    EXPECT_EQ(slot->Current()->GetTransform().Parent(), &slotObject->GetTransform());
    EXPECT_NE(slot->Current()->GetBehaviour<Battery>(), nullptr);
}

}  // namespace
}  // namespace deepline
