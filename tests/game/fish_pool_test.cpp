// The spawner's sea and pool over time: fish stand still while the game is paused, the cap on
// free fish includes its extra allowance, and a fish handed back twice is pooled once.
#include <gtest/gtest.h>

#include <set>

#include "Script/Fish/Modules/SimpleSwimModule.h"
#include "fish_scene.h"

namespace deepline {
namespace {

using testing_support::FishSpawnerScene;
using testing_support::FishTemplate;
using Access = FishManagerTestAccess;

class FishPool : public FishSpawnerScene {
protected:
    // Sardines that swim; none spawns by itself.
    void StartWithSwimmers() {
        AddSea();
        auto sardine = FishTemplate("Sardine");
        sardine->root.behaviours.push_back(pf::MakeBehaviourRecipe<SimpleSwimModule>("SimpleSwimModule"));
        spawner->fishTemplates = {sardine};
        spawner->spawnInterval = 1000.0f;
        Start();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
};

TEST_F(FishPool, FreeFishStandStillWhileTheTimeScaleIsZeroAndSwimOnAfterwards) {
    StartWithSwimmers();
    Spawn();
    const pf::Transform& fish = Active(0)->GetTransform();
    Frames(2);
    const pf::Vec3 before = fish.Position();

    engine.Clock().timeScale = 0.0f;  // as a pause sets it
    Frames(30);
    EXPECT_EQ(fish.Position().x, before.x);
    EXPECT_EQ(fish.Position().y, before.y);

    engine.Clock().timeScale = 1.0f;
    Frames(30);
    EXPECT_NE(fish.Position().x, before.x);
}

TEST_F(FishPool, TheCapOnFreeFishCountsTheAllowanceASwallowedSpeedUpGives) {
    spawner->fishTemplates = {FishTemplate("Sardine")};
    spawner->maxActiveFishCount = 2;
    spawner->spawnInterval = FishManager::c_MinSpawnInterval;
    Start();
    spawner->AddSpawnSpeedMultiplier(0.5f);  // at the floor already: one more fish instead
    ASSERT_EQ(spawner->CurrentMaxActiveFishCount(), 3);

    for (int i = 0; i < 6; ++i) Spawn();
    EXPECT_EQ(spawner->ActiveFishes().size(), 3u);

    spawner->ClearAllSpawnMultipliers();
    spawner->ReturnFishToPool(Active(0));
    spawner->ReturnFishToPool(Active(0));
    for (int i = 0; i < 6; ++i) Spawn();
    EXPECT_EQ(spawner->ActiveFishes().size(), 2u);
}

TEST_F(FishPool, AFishHandedBackTwiceIsQueuedOnceAndSpawnedOnce) {
    const auto sardine = FishTemplate("Sardine");
    spawner->fishTemplates = {sardine};
    spawner->defaultPoolSize = 0;
    spawner->spawnInterval = 1000.0f;
    Start();
    Spawn();
    Spawn();
    ASSERT_EQ(spawner->ActiveFishes().size(), 2u);
    Fish* fish = Active(0);

    spawner->ReturnFishToPool(fish);
    spawner->ReturnFishToPool(fish);

    EXPECT_EQ(Access::QueueLength(*spawner, sardine), 1u);
    spawner->ReturnFishToPool(Active(0));
    ASSERT_EQ(Access::QueueLength(*spawner, sardine), 2u);
    Spawn();
    Spawn();
    std::set<const Fish*> out;
    for (const pf::Handle<Fish>& handle : spawner->ActiveFishes()) out.insert(handle.Get());
    EXPECT_EQ(out.size(), 2u) << "two spawns from the queue give two different fish";
}

}  // namespace
}  // namespace deepline
