// The carrier over whole rounds: what a landing leaves behind for the next dive, a hooked fish's
// ties to the sea it was caught in, and a landing or a release that changes the hook while it runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carrier_scene.h"
#include "platform/math/vector.h"

namespace deepline {
namespace {

using testing_support::CarrierScene;
using State = HookController::HookState;

// Adds the way back to the rod to the carrier scene, so that a test can play several rounds on the
// same hook and carrier.
class CarrierRound : public CarrierScene {
protected:
    // From a dive with fish on the hook back to the rod.
    void ReelInToTheRod() {
        // The ASSERT below leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to end the test as well.
        Released();
        ASSERT_GT(FramesUntilState(State::Idle, std::nullopt), 0);
    }
};

TEST_F(CarrierRound, AfterALandingTheNextDivesColumnHangsAboveTheSinkingHookAgain) {
    StartDive();
    Touch(MakeFish("A"));
    Touch(MakeFish("B"));
    ASSERT_NO_FATAL_FAILURE(ReelInToTheRod());
    ASSERT_EQ(carrier->HookedCount(), 0);

    ASSERT_NO_FATAL_FAILURE(StartDive());
    Touch(MakeFish("C"));
    Touch(MakeFish("D"));

    EXPECT_FALSE(carrier->IsReturningWithFish());
    // C was hooked first and hangs 1.2 above the hook, while D, the newest, sits at 0.
    EXPECT_EQ(Offsets(), (std::vector<float>{1.2f, 0.0f})) << "the oldest above the hook, as on every dive";
}

TEST_F(CarrierRound, AfterALandingOrAReleaseTheNextFishStillMeetTheHookLimit) {
    AddSpawner();
    data->hookFishLimit = 2;
    for (const bool landed : {true, false}) {
        SCOPED_TRACE(landed ? "landed" : "let go");
        ASSERT_NO_FATAL_FAILURE(StartDive());
        Touch(MakeFish("A"));
        Touch(MakeFish("B"));
        if (landed) {
            ASSERT_NO_FATAL_FAILURE(ReelInToTheRod());
            // A landing ends at the rod, so the next fish need a new dive; a release leaves the
            // same dive running.
            ASSERT_NO_FATAL_FAILURE(StartDive());
        } else {
            carrier->ReleaseFish();
        }
        ASSERT_EQ(carrier->HookedCount(), 0);

        Fish* c = MakeFish("C");
        Fish* d = MakeFish("D");
        Fish* e = MakeFish("E");
        for (Fish* fish : {c, d, e}) Touch(fish);
        // With a limit of 2, C and D fill the hook and E pushes out C. A count left over from the
        // first two fish would push out more.
        EXPECT_EQ(Hooked(), (std::vector<Fish*>{d, e})) << "the oldest goes at the limit";
        EXPECT_TRUE(c->IsInPool());
        // Brings the hook back to the rod so that the second pass can start its own dive.
        ASSERT_NO_FATAL_FAILURE(ReelInToTheRod());
    }
}

TEST_F(CarrierRound, AFishLetGoAtTheLimitIsNoLongerPulledTowardsTheHook) {
    AddSpawner();
    data->hookFishLimit = 1;
    Fish* a = MakeFish("A");
    StartDive();
    Touch(a);
    Held();  // its follow starts from far away
    // The limit is 1, so hooking B sends A back to the pool while A is still on its way to the
    // hook.
    Touch(MakeFish("B"));
    ASSERT_TRUE(a->IsInPool());
    // Read after A has been pooled, so a later change in x or y would come from a follow that was
    // still running.
    const pf::Vec3 pooledAt = a->GetTransform().Position();
    Held(3);
    const pf::Vec3 later = a->GetTransform().Position();
    EXPECT_FLOAT_EQ(later.x, pooledAt.x);
    EXPECT_FLOAT_EQ(later.y, pooledAt.y);
}

TEST_F(CarrierRound, AFishBackFromThePoolHangsAtTheHookUntilTheColumnPlacesIt) {
    AddSpawner();
    Fish* a = MakeFish("A");
    StartDive();
    Touch(a);
    Touch(MakeFish("B"));
    // A was hooked before B and so was lifted to 1.2; without that lift the zero expected below
    // would prove nothing.
    ASSERT_EQ(ModuleOf(a)->VerticalOffset(), 1.2f);
    carrier->ReleaseFish();
    // Letting go does not pool a fish, so the test returns it by hand before taking it out again.
    spawner->ReturnFishToPool(a);
    a->OnGetFromPool();
    EXPECT_EQ(ModuleOf(a)->VerticalOffset(), 0.0f);
    // Drops the line logged when A was first hooked, so the count of 1 belongs to the second time.
    log.Clear();
    Touch(a);
    EXPECT_EQ(LogCount("[FishHookModule] 'A' 被钩住（跟随鱼钩移动），偏移=0.00"), 1);
}

TEST_F(CarrierRound, AHookedFishLeavesItsSeaChunkSoMovingTheChunkDoesNotMoveIt) {
    pf::SceneObject* chunk = engine.CreateObject("Chunk");
    chunk->GetTransform().SetPosition(pf::Vec3(0.0f, -20.0f, 0.0f));
    Fish* fish = MakeFish("F");
    fish->GetTransform().SetParent(&chunk->GetTransform(), true);  // spawned into the chunk
    StartDive();
    Touch(fish);
    const pf::Vec3 hookedAt = fish->GetTransform().Position();

    // A fish still parented to the chunk would be carried 40 units down with it.
    chunk->GetTransform().SetPosition(pf::Vec3(0.0f, -60.0f, 0.0f));  // the sea moves the chunk to the other end

    EXPECT_EQ(fish->GetTransform().Parent(), nullptr);
    const pf::Vec3 now = fish->GetTransform().Position();
    EXPECT_FLOAT_EQ(now.x, hookedAt.x);
    EXPECT_FLOAT_EQ(now.y, hookedAt.y);
}

TEST_F(CarrierRound, AHookLimitThatFallsDuringTheLandingLetsNoLandedFishGoUnlanded) {
    AddSpawner();
    data->hookFishLimit = 2;
    Fish* a = MakeFish("A", 10);
    // The prices differ so that each capture line in the log can be matched to its own fish.
    Fish* b = MakeFish("B", 20);
    // Letting go of the first fish lowers the limit, as a bonus taken back on release would.
    ModuleOf(a)->OnFishReleased.Subscribe([this](HookFish*) { data->SetHookFishLimit(1); });
    std::vector<std::string> surfaced;
    // The lambda copies the fish pointer, since the loop variable is gone by the time the event
    // fires.
    for (Fish* fish : {a, b})
        ModuleOf(fish)->OnFishSurface.Subscribe([&surfaced, fish](HookFish*) { surfaced.push_back(fish->FishName()); });
    StartDive();
    Touch(a);
    Touch(b);
    log.Clear();

    ASSERT_NO_FATAL_FAILURE(ReelInToTheRod());

    // Both fish must surface, oldest first, although the limit drops to 1 while B is still waiting
    // to be landed.
    EXPECT_EQ(surfaced, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(LogCount("[HookFish] 成功捕获鱼 'A' 价格=10"), 1);
    EXPECT_EQ(LogCount("[HookFish] 成功捕获鱼 'B' 价格=20"), 1);
    EXPECT_EQ(carrier->HookedCount(), 0);
}

TEST_F(CarrierRound, AHookLimitThatFallsWhileTheHookLetsGoLetsEveryFishSwimFree) {
    AddSpawner();
    data->hookFishLimit = 2;
    Fish* a = MakeFish("A");
    Fish* b = MakeFish("B");
    ModuleOf(a)->OnFishReleased.Subscribe([this](HookFish*) { data->SetHookFishLimit(1); });
    StartDive();
    Touch(a);
    Touch(b);

    carrier->ReleaseFish();

    EXPECT_EQ(carrier->HookedCount(), 0);
    for (const Fish* fish : {a, b}) {
        SCOPED_TRACE(fish->FishName());
        // Trimming to the new limit of 1 in the middle of the release would have pooled a fish
        // instead of freeing it.
        EXPECT_FALSE(fish->IsInPool());
        EXPECT_EQ(ModuleOf(fish)->CurrentHookState(), FishHookModule::HookState::Free);
    }
    // Both stay on the spawner's active list, in the order MakeFish added them.
    EXPECT_EQ(spawner->ActiveFishes(), (std::vector<pf::Handle<Fish>>{a, b}));
}

}  // namespace
}  // namespace deepline
