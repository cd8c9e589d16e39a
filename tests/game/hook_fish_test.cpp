/*
 * Drives fish into a hook's carrier and checks which ones are kept, how they hang, when they are
 * let go and what is reported. CarrierScene supplies the engine, hook, carrier and helpers: a test
 * makes fish, throws the hook with StartDive, sends contacts with Touch and steps frames with Held
 * or Released. Hooked() and Offsets() both run from the oldest fish to the newest, so the same
 * index in both means the same fish. Limits, line length and fish templates are set before the
 * dive or the fish that depends on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carrier_scene.h"
#include "platform/math/vector.h"

namespace deepline {
namespace {

using testing_support::CarrierScene;
using State = HookController::HookState;
using Lines = std::vector<std::string>;

// The count is the number held once the hooking has settled. With a limit of 2 and a third fish
// "C" the line says 2, not 3, because the oldest has already gone.
std::string HookedLine(const std::string& name, int count) {
    return "[HookFish] 钩住鱼 '" + name + "'，当前共 " + std::to_string(count) + " 条";
}

class HookFishTest : public CarrierScene {
protected:
    // The base fixture has built carrier and gm before this body runs, and the two fields below
    // are initialised by then too. Tests that look at a later step only set countNotices back to 0
    // after their set-up.
    HookFishTest() {
        carrier->OnHookedCountChanged.Subscribe([this] { ++countNotices; });
        gm->FishCaught.Subscribe([this](HookableFish& fish) { caught.push_back(fish.FishName()); });
    }
    int countNotices = 0;
    std::vector<std::string> caught;
};

TEST_F(HookFishTest, HookingAThirdFishOverALimitOfTwoLetsTheOldestGoBackToThePool) {
    AddSpawner();
    data->hookFishLimit = 2;
    Fish* a = MakeFish("A");
    Fish* b = MakeFish("B");
    Fish* c = MakeFish("C");
    // Starts as true so that the check below also fails if OnFishReleased is never raised.
    bool aPooledWhenReleased = true;
    ModuleOf(a)->OnFishReleased.Subscribe([&](HookFish*) { aPooledWhenReleased = a->IsInPool(); });
    StartDive();
    Touch(a);
    Touch(b);
    countNotices = 0;
    caught.clear();

    Touch(c);

    EXPECT_FALSE(aPooledWhenReleased);  // let go first, pooled after
    EXPECT_TRUE(a->IsInPool());
    EXPECT_EQ(ModuleOf(a)->CurrentHookState(), FishHookModule::HookState::Free);
    EXPECT_EQ(Hooked(), (std::vector<Fish*>{b, c}));
    // The newest fish hangs at the hook with offset 0 and the one before it a spacing of 1.2
    // further up, so B, now the older of two, is at 1.2.
    EXPECT_EQ(Offsets(), (std::vector<float>{1.2f, 0.0f}));
    // One notice covers the whole swap, though one fish left and another joined.
    EXPECT_EQ(countNotices, 1);
    EXPECT_EQ(caught, (std::vector<std::string>{"C"}));
    EXPECT_EQ(LogCount(HookedLine("C", 2)), 1);
    // Hooked fish are off the spawner's active list; the pooled one is on neither.
    EXPECT_TRUE(spawner->ActiveFishes().empty());
}

TEST_F(HookFishTest, OnlyADivingOrReturningHookHooksAFish) {
    // A short line brings the bottom near. The 100 second hold outlasts even the 2000 frames, or
    // 40 seconds, that FramesUntilState may run, so the hook stays down until the pointer is let
    // go.
    data->lineLength = 0.6f;
    hook->bottomHoldDuration = 100.0f;
    Fish* fish = MakeFish("F");

    Touch(fish);  // idle at the rod
    EXPECT_EQ(carrier->HookedCount(), 0);

    StartDive();
    ASSERT_GT(FramesUntilState(State::Bottom, testing_support::ScreenAt(0.0f)), 0);
    Touch(fish);
    EXPECT_EQ(carrier->HookedCount(), 0);
    EXPECT_EQ(countNotices, 0);

    // One frame with the pointer up ends the hold at the bottom and turns the hook round.
    Released();
    ASSERT_EQ(hook->CurrentState(), State::Returning);
    Touch(fish);
    EXPECT_EQ(Hooked(), (std::vector<Fish*>{fish}));
    EXPECT_TRUE(carrier->IsReturningWithFish());
}

TEST_F(HookFishTest, ContactsFromTheSameFishAPooledFishOrNoFishAreIgnored) {
    Fish* fish = MakeFish("F");
    Fish* pooled = MakeFish("P");
    pooled->OnReturnToPool(nullptr);
    pf::SceneObject* rock = engine.CreateObject("Rock");
    auto* rockCollider = rock->AddBehaviour<pf::BoxCollider>();
    // The fin carries no Fish itself and is only a child of the fish's transform, so the carrier
    // has to find the fish through the collider's parents.
    pf::SceneObject* fin = engine.CreateObject("Fin", &fish->GetTransform());
    auto* finCollider = fin->AddBehaviour<pf::BoxCollider>();
    StartDive();

    Touch(fish);
    pf::Engine::SendTriggerEntry(*carrier, *finCollider);  // any collider of the fish is the fish
    Touch(pooled);
    pf::Engine::SendTriggerEntry(*carrier, *rockCollider);

    EXPECT_EQ(Hooked(), (std::vector<Fish*>{fish}));
    EXPECT_EQ(countNotices, 1);
    EXPECT_EQ(caught.size(), 1u);
}

TEST_F(HookFishTest, TheColumnStacksAboveTheSinkingHookAndFlipsBelowOnTheReturn) {
    Fish* oldest = MakeFish("A");
    ModuleOf(oldest)->fishVerticalSpacing = 2.0f;  // the oldest fish's spacing holds for the column
    StartDive();
    Touch(oldest);
    Touch(MakeFish("B"));
    Touch(MakeFish("C"));
    // With three fish and a spacing of 2, index i hangs at (2 - i) * 2, which gives 4, 2 and 0.
    EXPECT_EQ(Offsets(), (std::vector<float>{4.0f, 2.0f, 0.0f}));

    // The spacing is not fixed when a fish is hooked: the new value is in use once the return
    // begins. The sign flips as well, so the oldest goes to -(2 * 1.2) = -2.4.
    ModuleOf(oldest)->fishVerticalSpacing = 1.2f;
    Released();
    ASSERT_EQ(hook->CurrentState(), State::Returning);
    EXPECT_EQ(Offsets(), (std::vector<float>{-2.4f, -1.2f, 0.0f}));
}

TEST_F(HookFishTest, AHookedFishsMouthComesToTheHookPointPlusItsOffset) {
    data->lineLength = 1.0f;
    hook->bottomHoldDuration = 100.0f;
    Fish* lower = MakeFish("Lower");
    Fish* fish = MakeFish("Mouthed");
    pf::Transform& mouth = *fish->GetTransform().Find("Mouth");
    mouth.SetLocalPosition(pf::Vec3(0.5f, 0.2f, 0.0f));
    ModuleOf(fish)->mouthTransform = &mouth.Owner();
    StartDive();
    Touch(fish);
    Touch(lower);  // pushes the mouthed fish one spacing above the hook
    ASSERT_GT(FramesUntilState(State::Bottom, testing_support::ScreenAt(0.0f)), 0);
    // Another 60 frames, 1.2 seconds, let the follow settle. A fish still on its way would miss
    // the 1e-4 tolerance below.
    Held(60);

    const pf::Vec3 hookPoint = HookPosition();
    const pf::Vec3 mouthAt = mouth.Position();
    EXPECT_NEAR(mouthAt.x, hookPoint.x, 1e-4f);
    EXPECT_NEAR(mouthAt.y, hookPoint.y + 1.2f, 1e-4f);
    const pf::Vec3 lowerAt = lower->GetTransform().Position();
    EXPECT_NEAR(lowerAt.x, hookPoint.x, 1e-4f);  // no mouth: its origin comes to the hook
    EXPECT_NEAR(lowerAt.y, hookPoint.y, 1e-4f);
}

TEST_F(HookFishTest, TheMouthOffsetTurnsWithTheFishsBaseRotation) {
    data->lineLength = 1.0f;
    hook->bottomHoldDuration = 100.0f;
    // Has to be replaced before MakeFish, which builds the fish from it.
    fishTemplate = testing_support::MakeFishTemplate(pf::Quat(pf::Vec3(0.0f, 0.0f, 1.5707964f)));  // a quarter turn
    Fish* fish = MakeFish("Turned");
    pf::Transform& mouth = *fish->GetTransform().Find("Mouth");
    mouth.SetLocalPosition(pf::Vec3(1.0f, 0.0f, 0.0f));
    ModuleOf(fish)->mouthTransform = &mouth.Owner();
    StartDive();
    Touch(fish);
    ASSERT_GT(FramesUntilState(State::Bottom, testing_support::ScreenAt(0.0f)), 0);
    Held(60);

    // The mouth one unit along the fish's x sits one unit above its origin once turned.
    const pf::Vec3 origin = fish->GetTransform().Position();
    // Turned a quarter about z, the mouth's (1, 0, 0) becomes (0, 1, 0). If the turn were left out
    // of the sum, the origin would end up one unit to the side of the hook instead of one unit
    // below it.
    EXPECT_NEAR(origin.x, HookPosition().x, 1e-4f);
    EXPECT_NEAR(origin.y, HookPosition().y - 1.0f, 1e-4f);
    EXPECT_NEAR(mouth.Position().y, HookPosition().y, 1e-4f);
}

TEST_F(HookFishTest, LosingALimitBonusLetsTheOldestGoAtOnce) {
    AddSpawner();
    data->hookFishLimit = 3;
    // The limit is now 3 + 1 = 4, so the four fish below fit without one being pushed off.
    hook->AddExtraHookFishLimitBonus(1);
    StartDive();
    for (const char* name : {"A", "B", "C", "D"}) Touch(MakeFish(name));
    ASSERT_EQ(carrier->HookedCount(), 4);

    hook->RemoveExtraHookFishLimitBonus(1);

    // No frame and no contact comes between the removal and these checks, so the lower limit must
    // be applied within the removing call itself.
    EXPECT_EQ(Hooked(), (std::vector<Fish*>{fishes[1], fishes[2], fishes[3]}));
    EXPECT_TRUE(fishes[0]->IsInPool());
    EXPECT_EQ(Offsets(), (std::vector<float>{2.4f, 1.2f, 0.0f}));
}

TEST_F(HookFishTest, ADestroyedHookedFishIsSkippedButCountedUntilTheSurface) {
    data->hookFishLimit = 2;
    Fish* a = MakeFish("A");
    Fish* b = MakeFish("B", 25);
    StartDive();
    Touch(a);
    Touch(b);
    engine.DestroyNow(&a->Owner());
    Held(3);  // the follow skips it
    EXPECT_EQ(carrier->HookedCount(), 2);
    // The carrier keeps A's entry, which now reads as null, so the count stays at 2 and B keeps
    // its place in the column.
    EXPECT_EQ(Hooked(), (std::vector<Fish*>{nullptr, b}));

    log.Clear();
    gm->OnHookReachSurface();
    EXPECT_EQ(log.Count("[HookFish] 成功捕获鱼 'B' 价格=25"), 1);
    EXPECT_EQ(log.Count("[GameManager] 鱼钩到达水面，本轮金币: 0"), 1);  // the manager holds no carrier here
    EXPECT_EQ(carrier->HookedCount(), 0);
}

TEST_F(HookFishTest, WithoutASpawnerAFishPushedOffByTheLimitIsDestroyed) {
    data->hookFishLimit = 1;
    Fish* a = MakeFish("A");
    // Once the frame below has run, a points to a destroyed fish and must not be used. The handle
    // turns false instead, which makes it the thing to test.
    const pf::Handle<Fish> first(a);
    StartDive();
    Touch(a);
    Touch(MakeFish("B"));
    Held();
    EXPECT_FALSE(first);
    EXPECT_EQ(carrier->HookedCount(), 1);
}

TEST_F(HookFishTest, AtTheSurfaceEachFishIsReleasedThenLandedInHookOrderAndTheCarrierEmpties) {
    Lines order;
    StartDive();
    for (const char* name : {"A", "B"}) {
        Fish* fish = MakeFish(name);
        // The handlers run long after this pass of the loop, so they capture their own copy of the
        // name. The shared order list is captured by reference and outlives the dive.
        const std::string n = name;
        ModuleOf(fish)->OnFishReleased.Subscribe([&order, n](HookFish*) { order.push_back(n + " released"); });
        ModuleOf(fish)->OnFishSurface.Subscribe([&order, n](HookFish*) { order.push_back(n + " surface"); });
        Touch(fish);
    }
    log.Clear();
    countNotices = 0;
    Released();
    ASSERT_GT(FramesUntilState(State::Idle, std::nullopt), 0);

    // The two events alternate fish by fish; releasing the whole column first and landing it
    // afterwards would fail here.
    EXPECT_EQ(order, (Lines{"A released", "A surface", "B released", "B surface"}));
    Lines landings;
    for (const std::string& line : log.Messages())
        if (line.rfind("[HookFish] 成功捕获鱼", 0) == 0) landings.push_back(line);
    EXPECT_EQ(landings, (Lines{"[HookFish] 成功捕获鱼 'A' 价格=10", "[HookFish] 成功捕获鱼 'B' 价格=10"}));
    EXPECT_EQ(carrier->HookedCount(), 0);
    EXPECT_FALSE(carrier->IsReturningWithFish());
    EXPECT_EQ(countNotices, 1);
    EXPECT_EQ(pf::Tweens().ActiveCount(), 0u);
}

TEST_F(HookFishTest, TheLandingLineShowsThePricePaidEvenWhenTheSurfaceStepPutsTheBasePriceBack) {
    StartDive();
    Fish* fish = MakeFish("Big");
    fish->SetFishPrice(18);  // raised by its size, as a big fish is while out of the pool
    // Lowers the price during the surface event. The line still says 18, so the price has to be
    // read before that event is raised; read afterwards, it would be 10.
    ModuleOf(fish)->OnFishSurface.Subscribe([fish](HookFish*) { fish->SetFishPrice(10); });
    Touch(fish);
    log.Clear();
    Released();
    ASSERT_GT(FramesUntilState(State::Idle, std::nullopt), 0);
    EXPECT_EQ(log.Count("[HookFish] 成功捕获鱼 'Big' 价格=18"), 1);
}

TEST_F(HookFishTest, ReleasingLetsEveryFishGoBackToSwimmingOnTheSpawnersActiveList) {
    AddSpawner();
    Fish* a = MakeFish("A");
    Fish* b = MakeFish("B");
    StartDive();
    Touch(a);
    Touch(b);
    // Lets the fish follow the hook for a few frames, so that they are let go in mid-follow and
    // not straight after the touch.
    Held(3);
    ASSERT_TRUE(spawner->ActiveFishes().empty());
    countNotices = 0;

    carrier->ReleaseFish();

    EXPECT_EQ(carrier->HookedCount(), 0);
    EXPECT_EQ(countNotices, 1);
    EXPECT_EQ(ModuleOf(a)->CurrentHookState(), FishHookModule::HookState::Free);
    EXPECT_FALSE(a->IsInPool());
    EXPECT_EQ(spawner->ActiveFishes(), (std::vector<pf::Handle<Fish>>{a, b}));
    EXPECT_EQ(pf::Tweens().ActiveCount(), 0u);
}

TEST_F(HookFishTest, AFishTheDivingHookRunsIntoIsHooked) {
    Fish* fish = MakeFish("F");
    // Here the contact comes from the physics step and not from Touch. The hook has ten frames,
    // 0.2 seconds, to reach the fish 2 units below the rod.
    fish->GetTransform().SetPosition(pf::Vec3(0.0f, -2.0f, 0.0f));
    StartDive();
    Held(10);
    EXPECT_EQ(Hooked(), (std::vector<Fish*>{fish}));
    // A hooked fish stays a root object and is moved to follow the hook, so its transform has no
    // parent to detach from on release.
    EXPECT_EQ(fish->GetTransform().Parent(), nullptr);
}

}  // namespace
}  // namespace deepline
