/*
 * Runs a FishManager inside small engine scenes and checks which fish it spawns, where it places
 * them and when it takes them back. A test sets the spawner's public fields, calls Start() to
 * activate and ready it, then either calls Spawn() to force one attempt or steps engine.Frame() to
 * let the timer and the recycling run. Results are read from ActiveFishes(), from the pool queues
 * through FishManagerTestAccess, and from the captured log. The second fixture adds a rod and a
 * movable hook, so that the hook's depth decides which templates may spawn and how many fish may
 * swim free. Random draws come from a global generator that the scene's constructor seeds, so a
 * fresh fixture starts from the same sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fish_scene.h"

namespace deepline {
namespace {

using testing_support::FishSpawnerScene;
using testing_support::FishTemplate;
using Access = FishManagerTestAccess;

// The base scene keeps the spawner's object inactive until Start(), so templates, pool size and
// weights have to be set before that call for the pool fill to see them.
class FishSpawnerTest : public FishSpawnerScene {
protected:
    // The array follows the numeric order of FishRarity, Common first and Legendary last, which is
    // also how the tests index their counts by rarity.
    void SetWeights(std::array<int32_t, 5> w) {
        spawner->weightCommon = w[0];
        spawner->weightUncommon = w[1];
        spawner->weightRare = w[2];
        spawner->weightEpic = w[3];
        spawner->weightLegendary = w[4];
    }
    // Two free sardines in the sea (one spawned by the first frame, one by hand), no more coming.
    void SpawnTwoInTheSea() {
        // The sea must exist before Start(), and the 1000 s interval leaves the first frame after
        // readiness as the only timed spawn. The closing ASSERT leaves just this helper, so
        // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
        AddSea();
        spawner->fishTemplates = {FishTemplate("Sardine")};
        spawner->spawnInterval = 1000.0f;
        Start();
        engine.Frame(kFrame);
        Spawn();
        ASSERT_EQ(spawner->ActiveFishes().size(), 2u);
    }
    // Spawns one fish and hands it straight back; the name of the fish spawned.
    std::string SpawnAndReturn() {
        // Relies on the spawn succeeding and adding its fish at the end of the active list. The
        // name is copied before the return, and the fish goes back at once so that long loops do
        // not run into the cap on free fish.
        Spawn();
        Fish* fish = Active(spawner->ActiveFishes().size() - 1);
        std::string name = fish->FishName();
        spawner->ReturnFishToPool(fish);
        return name;
    }
};

TEST_F(FishSpawnerTest, DefaultWeightsPickRaritiesInTheRatioOfTheirWeights) {
    Start();
    // The default weights add up to 203, so 203000 picks give 1000 expected picks per unit of
    // weight: 100000 Common down to 3000 Legendary.
    constexpr int kPicks = 203000;
    std::array<int, 5> counts{};
    for (int i = 0; i < kPicks; ++i) ++counts[static_cast<size_t>(Access::PickRarityByWeight(*spawner))];
    const std::array<double, 5> weights{100, 60, 30, 10, 3};
    for (size_t r = 0; r < 5; ++r) {
        const double expected = kPicks * weights[r] / 203.0;
        // The 5 % tolerance is relative, so the rarest rarity has the tightest absolute band: 3000
        // plus or minus 150.
        EXPECT_NEAR(counts[r], expected, expected * 0.05) << "rarity " << r;
    }
}

TEST_F(FishSpawnerTest, WithAllWeightsZeroTheLastAvailableRarityWins) {
    spawner->fishTemplates = {FishTemplate("Sardine", FishRarity::Common), FishTemplate("Ray", FishRarity::Rare)};
    SetWeights({0, 0, 0, 0, 0});
    Start();
    EXPECT_EQ(Access::PickRarityByWeight(*spawner), FishRarity::Legendary);
    // The Legendary pick has no template here, so the fallback chooses between the rarities with
    // idle fish. Their weights are zero too, and the last of them, Rare, wins over Common.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SpawnAndReturn(), "Ray");
}

TEST_F(FishSpawnerTest, NoTemplateOfThePickedRarityFallsBackToIdleRaritiesByTheirWeights) {
    // Legendary is nearly always picked and has no template; idle fish are Common (two templates)
    // and Rare, weighted 3 : 1.
    spawner->fishTemplates = {FishTemplate("Sardine", FishRarity::Common), FishTemplate("Ray", FishRarity::Rare),
                              FishTemplate("Anchovy", FishRarity::Common)};
    // Legendary is picked about 1000000 times in 1000004, so nearly every spawn goes through the
    // fallback, and direct Common or Rare picks are too few to disturb the counts.
    SetWeights({3, 0, 1, 0, 1000000});
    Start();
    std::map<std::string, int> counts;
    constexpr int kSpawns = 8000;
    for (int i = 0; i < kSpawns; ++i) ++counts[SpawnAndReturn()];
    // Weight 1 out of 3 + 1 gives Rare a quarter of the spawns: 2000 of 8000, within 160.
    EXPECT_NEAR(counts["Ray"], kSpawns / 4, kSpawns * 0.02);
    // Each Common template equally likely, whatever its queue.
    EXPECT_NEAR(counts["Sardine"], kSpawns * 3 / 8, kSpawns * 0.02);
    // The two Common templates share the remaining 6000 spawns evenly, 3000 each. The fallback
    // weighs a rarity once, not once per template; otherwise Ray would fall to 1 in 7.
    EXPECT_NEAR(counts["Anchovy"], kSpawns * 3 / 8, kSpawns * 0.02);
}

// The first spawn empties Sardine's queue of one. The second must then make a new Sardine,
// although an idle Ray is waiting, because the picked rarity does have a template.
TEST_F(FishSpawnerTest, AllFishOfTheRarityOutGrowsThePoolByOne) {
    const auto sardine = FishTemplate("Sardine", FishRarity::Common);
    spawner->fishTemplates = {sardine, FishTemplate("Ray", FishRarity::Rare)};
    spawner->defaultPoolSize = 1;
    SetWeights({1, 0, 0, 0, 0});
    Start();
    Spawn();
    Spawn();
    ASSERT_EQ(spawner->ActiveFishes().size(), 2u);
    EXPECT_EQ(Active(1)->FishName(), "Sardine");
    EXPECT_NE(Active(0), Active(1));
    EXPECT_EQ(Access::QueueLength(*spawner, sardine), 0u);
    // Readying the game again pools the free fish, which shows that the extra Sardine joined its
    // template's queue: one from the fill plus one grown makes two.
    spawner->OnGameReady();
    EXPECT_EQ(Access::QueueLength(*spawner, sardine), 2u);
}

// Legendary is picked but has no template, and a pool size of 0 leaves no idle fish for the
// fallback by weight. The last resort is a new instance of whatever template there is.
TEST_F(FishSpawnerTest, EveryQueueEmptyAndNoTemplateOfTheRarityMakesAFishOfAnyTemplate) {
    spawner->fishTemplates = {FishTemplate("Sardine", FishRarity::Common)};
    spawner->defaultPoolSize = 0;
    SetWeights({0, 0, 0, 0, 1});
    Start();
    Spawn();
    ASSERT_EQ(spawner->ActiveFishes().size(), 1u);
    EXPECT_EQ(Active(0)->FishName(), "Sardine");
}

struct CornerCase {
    const char* name;
    pf::Vec2 hookLocal;  // in the chunk's space
    // Also in the chunk's space, since it is compared with the fish's local position.
    pf::Vec2 expected;
};

TEST_F(FishSpawnerTest, SpawnRectangleTooNearTheHookUsesTheFarthestCornerTiesToTheFirst) {
    const std::vector<CornerCase> cases = {
        {"centre: all four tie", {0.0f, 0.0f}, {-1.0f, -2.0f}},
        {"lower left", {-0.5f, -1.0f}, {1.0f, 2.0f}},
        {"upper left", {-0.5f, 1.0f}, {1.0f, -2.0f}},
        {"upper right", {0.5f, 1.0f}, {-1.0f, -2.0f}},
        {"lower right", {0.5f, -1.0f}, {-1.0f, 2.0f}},
    };
    // The chunk sits away from the origin, so the expected corners come out only if the hook's
    // world position is converted into the chunk's space first.
    const pf::Vec3 chunkAt(10.0f, -20.0f, 0.0f);
    AddSea(chunkAt);
    AddHook(chunkAt);
    spawner->fishTemplates = {FishTemplate("Sardine")};
    // The bounds are ordered min x, max x, min y, max y. This rectangle is 2 by 4 with a diagonal
    // of about 4.47, so the required distance of 100 can't be met and the spawner has to settle
    // for a corner. For a hook at (-0.5, -1) that is (1, 2), about 3.35 away.
    spawner->spawnBounds = pf::Vec4(-1.0f, 1.0f, -2.0f, 2.0f);
    spawner->minSpawnDistanceFromHook = 100.0f;
    Start();
    for (const CornerCase& c : cases) {
        hookPoint->GetTransform().SetPosition(chunkAt + pf::Vec3(c.hookLocal, 0.0f));
        Spawn();
        // Earlier fish are left in the sea, so the newest one is the last in the list.
        Fish* fish = Active(spawner->ActiveFishes().size() - 1);
        EXPECT_EQ(fish->GetTransform().Parent(), &chunk->GetTransform()) << c.name;
        EXPECT_EQ(fish->GetTransform().LocalPosition(), pf::Vec3(c.expected, 0.0f)) << c.name;
    }
}

TEST_F(FishSpawnerTest, SpawnsKeepTheirDistanceFromTheHookWhenTheRectangleAllowsIt) {
    AddSea();
    AddHook(pf::Vec3(0.0f));
    spawner->fishTemplates = {FishTemplate("Sardine")};
    spawner->spawnBounds = pf::Vec4(-8.0f, 8.0f, -1.0f, 1.0f);
    // Lifts the cap above the 200 spawns. A spawn refused by the cap would leave the loop
    // examining the same last fish again.
    spawner->maxActiveFishCount = 1000;
    Start();
    for (int i = 0; i < 200; ++i) {
        Spawn();
        const pf::Vec3 p = Active(spawner->ActiveFishes().size() - 1)->GetTransform().LocalPosition();
        // 3 is the spawner's default minimum distance, which this test leaves as it is. The chunk
        // and the hook are both at the origin, so the local position is also the offset from the
        // hook.
        EXPECT_GE(glm::length(pf::Vec2(p)), 3.0f);
        EXPECT_TRUE(p.x >= -8.0f && p.x <= 8.0f && p.y >= -1.0f && p.y <= 1.0f);
    }
}

TEST_F(FishSpawnerTest, WithoutSeaOrHookFishSpawnInWorldCoordinatesUnderThePoolAndBothAreWarned) {
    spawner->fishTemplates = {FishTemplate("Sardine")};
    // Each minimum equals its maximum, so the random position can only be (2, 5) and can be
    // compared exactly.
    spawner->spawnBounds = pf::Vec4(2.0f, 2.0f, 5.0f, 5.0f);
    Start();
    EXPECT_TRUE(log.Has(pf::LogLevel::Warning, "[FishManager] 未找到 LoopSea，鱼将以世界坐标生成，不会跟随海洋移动。"));
    EXPECT_TRUE(log.Has(pf::LogLevel::Warning, "[FishManager] 未找到 HookController，鱼生成时将不检测与鱼钩的距离。"));
    Spawn();
    Fish* fish = Active(0);
    EXPECT_EQ(fish->GetTransform().Parent(), Access::PoolRoot(*spawner));
    EXPECT_EQ(fish->GetTransform().Position(), pf::Vec3(2.0f, 5.0f, 0.0f));
    EXPECT_TRUE(fish->IsFreeSwimming());
    EXPECT_TRUE(fish->Owner().ActiveSelf());
}

TEST_F(FishSpawnerTest, AnEmptyChunkEntryPlacesTheFishInWorldCoordinates) {
    AddSea();
    // The sea itself is still bound and its list is not empty; only the entry is null. The fish
    // must then be placed as if there were no sea, under the pool root.
    spawner->loopSea->loopSeaChunks = {nullptr};
    spawner->fishTemplates = {FishTemplate("Sardine")};
    Start();
    Spawn();
    EXPECT_EQ(Active(0)->GetTransform().Parent(), Access::PoolRoot(*spawner));
}

TEST_F(FishSpawnerTest, PoolFillNamesInstancesAfterTheirTemplateAndRefusesTemplatesWithoutFish) {
    auto rock = std::make_shared<pf::Template>();
    rock->root.name = "Rock";
    const auto sardine = FishTemplate("Sardine");
    spawner->fishTemplates = {rock, nullptr, sardine};
    spawner->defaultPoolSize = 3;
    Start();
    // The error is logged once per attempted instance, three for a pool size of 3, and neither the
    // bad template nor the null one keeps Sardine from being filled.
    EXPECT_EQ(log.Count("[FishManager] 预制体 'Rock' 缺少 Fish 组件！"), 3);
    EXPECT_EQ(Access::QueueLength(*spawner, sardine), 3u);
    pf::Transform* pool = Access::PoolRoot(*spawner);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Owner().Name(), "FishPool");
    EXPECT_EQ(pool->Parent(), &spawnerObject->GetTransform());
    for (pf::Transform* child : pool->Children()) {
        // Instances refused for lacking a Fish are destroyed later, not at once, so they can still
        // be listed as children of the pool here.
        if (child->Owner().DestroyQueued()) continue;
        EXPECT_EQ(child->Owner().Name(), "Sardine");
        EXPECT_FALSE(child->Owner().ActiveSelf());
        EXPECT_TRUE(child->Owner().GetBehaviour<Fish>()->IsInPool());
    }
}

TEST_F(FishSpawnerTest, FreeFishStopAtTheCapUntilOneIsReturned) {
    spawner->fishTemplates = {FishTemplate("Sardine")};
    spawner->maxActiveFishCount = 3;
    // The interval is shorter than one 0.02 s frame, so a spawn is due each frame and ten frames
    // are ample to reach the cap of 3. Only the cap can hold the count there.
    spawner->spawnInterval = 0.001f;
    Start();
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
    EXPECT_EQ(spawner->ActiveFishes().size(), 3u);
    spawner->ReturnFishToPool(Active(0));
    EXPECT_EQ(spawner->ActiveFishes().size(), 2u);
    engine.Frame(kFrame);
    EXPECT_EQ(spawner->ActiveFishes().size(), 3u);
}

TEST_F(FishSpawnerTest, SpeedUpsSwallowedByTheFloorRaiseTheCapUntilCleared) {
    spawner->spawnInterval = 0.04f;
    Start();
    int changes = 0;
    spawner->OnFishInstanceSpeedChanged.Subscribe([&] { ++changes; });

    // 0.04 * 0.5 is exactly the 0.02 floor, so nothing is swallowed and the cap keeps its default
    // of 50.
    spawner->AddSpawnSpeedMultiplier(0.5f);
    EXPECT_FLOAT_EQ(spawner->SpawnInterval(), 0.02f);
    EXPECT_EQ(spawner->CurrentMaxActiveFishCount(), 50);
    // The product would be 0.01, which the floor raises to 0.02. The lost speed-up becomes one
    // extra fish in the cap, and listeners are told although the interval itself did not move.
    spawner->AddSpawnSpeedMultiplier(0.5f);
    EXPECT_FLOAT_EQ(spawner->SpawnInterval(), 0.02f);
    EXPECT_EQ(spawner->CurrentMaxActiveFishCount(), 51);
    // The speed is one over the interval: 1 / 0.02 = 50 fish per second.
    EXPECT_FLOAT_EQ(spawner->FishInstanceSpeed(), 50.0f);
    EXPECT_EQ(changes, 2);

    spawner->RemoveSpawnSpeedMultiplier(0.25f);  // not in the list
    EXPECT_EQ(changes, 2);
    // Takes out one of the two equal entries. The other still gives 0.02, but nothing is swallowed
    // any more, so the extra fish goes.
    spawner->RemoveSpawnSpeedMultiplier(0.5f);
    EXPECT_FLOAT_EQ(spawner->SpawnInterval(), 0.02f);
    EXPECT_EQ(spawner->CurrentMaxActiveFishCount(), 50);
    EXPECT_EQ(changes, 3);

    spawner->AddSpawnSpeedMultiplier(0.5f);
    spawner->ClearAllSpawnMultipliers();
    EXPECT_FLOAT_EQ(spawner->SpawnInterval(), 0.04f);
    EXPECT_EQ(spawner->CurrentMaxActiveFishCount(), 50);
    // The add and the clear each notify once, taking the count from 3 to 5.
    EXPECT_EQ(changes, 5);
    spawner->ClearAllSpawnMultipliers();  // empty, no bonus
    EXPECT_EQ(changes, 5);
}

TEST_F(FishSpawnerTest, SetSpawnIntervalIsRaisedToTheFloorAndOverriddenByTheNextRecomputation) {
    Start();
    int changes = 0;
    spawner->OnFishInstanceSpeedChanged.Subscribe([&] { ++changes; });
    spawner->SetSpawnInterval(0.5f);
    EXPECT_FLOAT_EQ(spawner->SpawnInterval(), 0.5f);
    EXPECT_EQ(changes, 1);
    // A multiplier of 1 changes no speed, but adding it recomputes the interval from the authored
    // 0.1, which discards the 0.5 set directly.
    spawner->AddSpawnSpeedMultiplier(1.0f);
    EXPECT_FLOAT_EQ(spawner->SpawnInterval(), 0.1f);
    EXPECT_EQ(changes, 2);

    spawner->SetSpawnInterval(0.0f);
    EXPECT_FLOAT_EQ(spawner->SpawnInterval(), 0.02f);
    EXPECT_EQ(changes, 3);
    spawner->SetSpawnInterval(0.01f);  // raised to 0.02: no change
    spawner->SetSpawnInterval(0.0205f);  // within 0.001
    EXPECT_FLOAT_EQ(spawner->SpawnInterval(), 0.02f);
    EXPECT_EQ(changes, 3);
}

TEST_F(FishSpawnerTest, AFishExactlyAtTheLeftBoundStaysAndOneJustBelowIsPooledThatFrame) {
    ASSERT_NO_FATAL_FAILURE(SpawnTwoInTheSea());
    Fish* atBound = Active(0);
    Fish* below = Active(1);
    atBound->GetTransform().SetLocalPosition(pf::Vec3(-50.0f, 0.0f, 0.0f));
    // The nearest float below -50 shows that the comparison is strict: a fish is recycled only
    // when it is less than the bound. These templates carry no swim module that could move the
    // fish off the tested value.
    below->GetTransform().SetLocalPosition(pf::Vec3(std::nextafter(-50.0f, -100.0f), 0.0f, 0.0f));
    engine.Frame(kFrame);
    ASSERT_EQ(spawner->ActiveFishes().size(), 1u);
    EXPECT_EQ(Active(0), atBound);
    EXPECT_TRUE(below->IsInPool());
    EXPECT_FALSE(below->IsFreeSwimming());
    EXPECT_EQ(below->GetTransform().Parent(), Access::PoolRoot(*spawner));
}

TEST_F(FishSpawnerTest, AFreeFishDestroyedElsewhereStaysListedAsNoneAndItsPlaceIsNotReadAgain) {
    ASSERT_NO_FATAL_FAILURE(SpawnTwoInTheSea());
    Fish* kept = Active(0);
    engine.DestroyNow(&Active(1)->Owner());
    engine.Frame(kFrame);  // frees its memory: a memory checker sees any later read
    kept->GetTransform().SetLocalPosition(pf::Vec3(-60.0f, 0.0f, 0.0f));
    engine.Frame(kFrame);
    // The list holds a handle per fish, and the handle of a destroyed fish reads as null.
    // Recycling steps over it and still finds the other fish, so the one remaining entry is the
    // empty one.
    ASSERT_EQ(spawner->ActiveFishes().size(), 1u);
    EXPECT_EQ(spawner->ActiveFishes()[0].Get(), nullptr);
    EXPECT_TRUE(kept->IsInPool());
}

TEST_F(FishSpawnerTest, StoppedThenResumedRecyclesButSpawnsNothingUntilGameReady) {
    AddSea();
    spawner->fishTemplates = {FishTemplate("Sardine")};
    Start();
    EXPECT_TRUE(log.Has(pf::LogLevel::Info, "[FishManager] OnGameReady"));
    engine.Frame(kFrame);
    ASSERT_EQ(spawner->ActiveFishes().size(), 1u);
    Fish* fish = Active(0);

    spawner->SetGameplayActive(false);
    // Stopping sets the timer to the largest float, so resuming alone can't make a spawn fall due;
    // OnGameReady has to reset it.
    EXPECT_EQ(Access::SpawnTimer(*spawner), std::numeric_limits<float>::max());
    fish->GetTransform().SetLocalPosition(pf::Vec3(-60.0f, 0.0f, 0.0f));
    engine.Frame(kFrame);
    EXPECT_FALSE(fish->IsInPool());  // stopped: no recycling either

    spawner->SetGameplayActive(true);
    // Twenty frames last 0.4 s, four times the default interval of 0.1 s, so a timer that had kept
    // running would have spawned by now.
    for (int i = 0; i < 20; ++i) engine.Frame(kFrame);
    EXPECT_TRUE(fish->IsInPool());
    EXPECT_TRUE(spawner->ActiveFishes().empty());

    spawner->OnGameReady();
    engine.Frame(kFrame);
    EXPECT_EQ(spawner->ActiveFishes().size(), 1u);
}

TEST_F(FishSpawnerTest, GameReadyPoolsEveryFreeFishAndSpawnsOnTheNextFrame) {
    spawner->fishTemplates = {FishTemplate("Sardine")};
    spawner->spawnInterval = 1000.0f;
    Start();
    engine.Frame(kFrame);
    Spawn();
    Spawn();
    // One fish from the first frame and two spawned by hand.
    ASSERT_EQ(spawner->ActiveFishes().size(), 3u);
    spawner->OnGameReady();
    EXPECT_TRUE(spawner->ActiveFishes().empty());
    EXPECT_TRUE(Access::IsGameActive(*spawner));
    engine.Frame(kFrame);
    EXPECT_EQ(spawner->ActiveFishes().size(), 1u);
}

TEST_F(FishSpawnerTest, RoundEndReachesFreeAndPooledFishButNotOnesTakenOffTheList) {
    auto tmpl = FishTemplate("Sardine");
    // The recipe's set-up function runs for each instance, so every pooled fish gets its own probe
    // writing to the one shared journal.
    tmpl->root.behaviours.push_back(pf::MakeBehaviourRecipe<testing_support::ProbeModule>(
        "ProbeModule", [this](testing_support::ProbeModule& m, const pf::InstanceContext&) {
            m.journal = &journal;
            m.tag = "probe";
        }));
    spawner->fishTemplates = {tmpl};
    spawner->defaultPoolSize = 4;
    Start();
    Spawn();
    Spawn();
    spawner->RemoveActiveFish(Active(0));  // as the carrier does when it hooks a fish
    journal.clear();
    spawner->NotifyAllFishRoundEnd();
    // Of the four pooled fish two were spawned, and one of those was then taken off the list. That
    // one is neither listed nor queued, so the call doesn't reach it.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "probe.OnRoundEnd"), 3);  // one free, two pooled
}

TEST_F(FishSpawnerTest, AFishPutBackOnTheActiveListIsRecycledLikeAnyFreeFish) {
    AddSea();
    spawner->fishTemplates = {FishTemplate("Sardine")};
    spawner->spawnInterval = 1000.0f;
    Start();
    engine.Frame(kFrame);
    Fish* fish = Active(0);
    spawner->RemoveActiveFish(fish);
    spawner->AddActiveFish(fish);
    spawner->AddActiveFish(fish);  // listed once only
    spawner->AddActiveFish(nullptr);
    ASSERT_EQ(spawner->ActiveFishes().size(), 1u);
    fish->GetTransform().SetLocalPosition(pf::Vec3(-60.0f, 0.0f, 0.0f));
    engine.Frame(kFrame);
    EXPECT_TRUE(fish->IsInPool());
    spawner->AddActiveFish(fish);  // pooled: not listed
    EXPECT_TRUE(spawner->ActiveFishes().empty());
}

TEST_F(FishSpawnerTest, AFishWithoutAKnownTemplateIsDestroyedInsteadOfPooled) {
    Start();
    pf::SceneObject* stray = engine.CreateObject("Stray");
    stray->SetActive(false);
    Fish* fish = stray->AddBehaviour<Fish>();
    stray->SetActive(true);  // a fish deactivates itself at creation
    // AddActiveFish does not list a pooled fish, so this one is first marked as in use by hand.
    fish->OnGetFromPool();
    spawner->AddActiveFish(fish);
    spawner->ReturnFishToPool(fish);
    EXPECT_TRUE(spawner->ActiveFishes().empty());
    // Its object was not made from one of the spawner's templates, so there is no queue to take
    // it. The destruction is queued rather than immediate, which is why the object can still be
    // asked here.
    EXPECT_TRUE(stray->DestroyQueued());
}

TEST_F(FishSpawnerTest, ASecondSpawnerRemovesItsBehaviourAloneAndSilently) {
    Start();
    log.Clear();
    pf::SceneObject* other = engine.CreateObject("Second");
    other->SetActive(false);
    auto* second = other->AddBehaviour<FishManager>();
    second->fishTemplates = {FishTemplate("Sardine")};
    other->SetActive(true);
    // Gives the queued removal of the second behaviour a frame to happen. Its object must survive,
    // since other behaviours could share it.
    engine.Frame(kFrame);
    EXPECT_EQ(FishManager::Instance(), spawner);
    EXPECT_EQ(other->GetBehaviour<FishManager>(), nullptr);
    EXPECT_FALSE(other->DestroyQueued());
    EXPECT_TRUE(log.lines.empty());
}

// --- depth windows ---

class FishDepthWindowTest : public FishSpawnerTest {
protected:
    // A rod at the world's origin and the hook `depth` metres below it, over one chunk.
    void HookAt(float depth) {
        // The first call builds the scene and must come before Start(), so that the spawner finds
        // its sea and hook; later calls only move the hook.
        if (!hookPoint) {
            AddSea();
            AddHook(pf::Vec3(0.0f));
            sea = spawner->loopSea.Get();
            controller = spawner->hookController.Get();
            rod = engine.CreateObject("Rod");
            controller->rodPoint = rod;
        }
        // Depth counts downward from the rod at y = 0, so 300 m is y = -300.
        hookPoint->GetTransform().SetPosition(pf::Vec3(0.0f, -depth, 0.0f));
    }
    // The names of the fish `count` spawns make, each handed straight back.
    std::set<std::string> NamesSpawned(int count) {
        std::set<std::string> names;
        for (int i = 0; i < count; ++i) {
            // A spawn may do nothing when no template fits the depth. Comparing the size tells
            // that apart from a new fish, so an old one is not returned by mistake.
            const size_t before = spawner->ActiveFishes().size();
            Spawn();
            if (spawner->ActiveFishes().size() > before) names.insert(SpawnAndReturnLast());
        }
        return names;
    }
    // Unlike SpawnAndReturn, this spawns nothing itself; the caller must have made sure that the
    // list is not empty.
    std::string SpawnAndReturnLast() {
        Fish* fish = Active(spawner->ActiveFishes().size() - 1);
        std::string name = fish->FishName();
        spawner->ReturnFishToPool(fish);
        return name;
    }
    pf::SceneObject* rod = nullptr;
    // The sea and the controller are kept so that a replacement spawner can be bound to the same
    // scene.
    LoopSea* sea = nullptr;
    HookController* controller = nullptr;
};

TEST_F(FishDepthWindowTest, ASpawnPicksOnlyTemplatesWhoseWindowHoldsTheHooksDepthOrThatHaveNone) {
    const auto shallow = FishTemplate("Sardine", FishRarity::Common);
    const auto deep = FishTemplate("Viperfish", FishRarity::Rare);
    const auto everywhere = FishTemplate("Jelly", FishRarity::Uncommon);
    spawner->fishTemplates = {shallow, deep, everywhere};
    // Each window is a template with its least and greatest depth, both inclusive: Sardine still
    // spawns at 100 m and Viperfish at 900 m, but not at 901 m. Jelly has no window and fits every
    // case.
    spawner->depthWindows = {{shallow, 0.0f, 100.0f}, {deep, 500.0f, 900.0f}};
    HookAt(0.0f);
    Start();
    struct Case {
        float depth;
        std::set<std::string> names;
    };
    const std::vector<Case> cases = {
        {0.0f, {"Sardine", "Jelly"}},   {100.0f, {"Sardine", "Jelly"}}, {300.0f, {"Jelly"}},
        {500.0f, {"Viperfish", "Jelly"}}, {900.0f, {"Viperfish", "Jelly"}}, {901.0f, {"Jelly"}},
    };
    for (const Case& c : cases) {
        HookAt(c.depth);
        // With 300 spawns per depth, a fitting template that failed to appear would be a fault of
        // the selection rather than bad luck.
        EXPECT_EQ(NamesSpawned(300), c.names) << "at " << c.depth << " m";
    }
}

TEST_F(FishDepthWindowTest, WhereNoTemplateFitsTheDepthNothingSpawns) {
    const auto deep = FishTemplate("Viperfish", FishRarity::Rare);
    spawner->fishTemplates = {deep};
    spawner->depthWindows = {{deep, 500.0f, 900.0f}};
    HookAt(50.0f);
    Start();
    EXPECT_TRUE(NamesSpawned(50).empty());
    EXPECT_EQ(Access::QueueLength(*spawner, deep), 10u);  // nor is a new one made
}

TEST_F(FishDepthWindowTest, AWindowHoldingTheHooksDepthSpawnsAsNoWindowDrawForDraw) {
    // Same seed, same templates, the hook at 40 m: a spawner without windows and one whose windows
    // all hold 40 m make the same fish at the same places.
    const auto a = FishTemplate("Sardine", FishRarity::Common);
    const auto b = FishTemplate("Ray", FishRarity::Rare);
    const auto c = FishTemplate("Grouper", FishRarity::Uncommon);
    HookAt(40.0f);
    // Captures by reference, so the second call works on whichever spawner the fixture points to
    // by then.
    const auto run = [&] {
        spawner->fishTemplates = {a, b, c};
        spawner->defaultPoolSize = 2;  // so the pool has to grow as well
        spawner->maxActiveFishCount = 1000;
        // Seeded before Start(), so both runs begin set-up and spawning from the same random
        // state.
        pf::GlobalRandom().Seed(11);
        Start();
        std::vector<std::pair<std::string, pf::Vec3>> spawns;
        for (int i = 0; i < 200; ++i) {
            Spawn();
            Fish* fish = Active(spawner->ActiveFishes().size() - 1);
            spawns.emplace_back(fish->FishName(), fish->GetTransform().LocalPosition());
            // Returning every third fish makes later spawns mix reused fish with newly made ones,
            // and the order in the queues counts too.
            if (i % 3 == 0) spawner->ReturnFishToPool(fish);
        }
        return spawns;
    };
    const auto without = run();
    // The old spawner has to go first, because a second one removes its own behaviour while the
    // first exists.
    engine.DestroyNow(spawnerObject);
    spawnerObject = engine.CreateObject("FishManager");
    spawnerObject->SetActive(false);
    spawner = spawnerObject->AddBehaviour<FishManager>();
    spawner->loopSea = sea;
    spawner->hookController = controller;
    // The windows hold 40 m as their upper end, as their only depth and inside their range, so the
    // inclusive limits are covered too.
    spawner->depthWindows = {{a, 0.0f, 40.0f}, {b, 40.0f, 40.0f}, {c, 10.0f, 1000.0f}};
    // Names and positions must match exactly. One extra random draw made for the windows would
    // shift the later ones and show up here.
    EXPECT_EQ(run(), without);
}

TEST_F(FishDepthWindowTest, AFreeFishCarriedBeyondItsWindowAndTheMarginGoesBackToThePool) {
    const auto shallow = FishTemplate("Sardine", FishRarity::Common);
    const auto everywhere = FishTemplate("Jelly", FishRarity::Common);
    spawner->fishTemplates = {shallow, everywhere};
    spawner->depthWindows = {{shallow, 0.0f, 100.0f}};
    spawner->depthWindowMargin = 50.0f;
    spawner->spawnInterval = 1000.0f;
    // Puts every spawn at the chunk's origin, so the fish's depth follows from the positions set
    // below.
    spawner->spawnBounds = pf::Vec4(0.0f);
    HookAt(0.0f);
    Start();
    engine.Frame(kFrame);
    while (spawner->ActiveFishes().size() < 4) Spawn();
    std::map<std::string, std::vector<Fish*>> byName;
    for (size_t i = 0; i < spawner->ActiveFishes().size(); ++i) byName[Active(i)->FishName()].push_back(Active(i));
    // The mix of names is random, so both kinds must be present before front() is used.
    ASSERT_FALSE(byName["Sardine"].empty());
    ASSERT_FALSE(byName["Jelly"].empty());
    // The chunk is carried down past the window's foot and the margin; a fish a metre less deep stays.
    Fish* sardine = byName["Sardine"].front();
    Fish* jelly = byName["Jelly"].front();
    // The window ends at 100 m and the margin adds 50, so 150 m is the limit. The hook stays at 0
    // m: recycling goes by the fish's own depth, here 150 minus its local y.
    chunk->GetTransform().SetPosition(pf::Vec3(0.0f, -150.0f, 0.0f));
    sardine->GetTransform().SetLocalPosition(pf::Vec3(0.0f, 1.0f, 0.0f));
    engine.Frame(kFrame);
    EXPECT_FALSE(sardine->IsInPool()) << "149 m: inside the margin";
    sardine->GetTransform().SetLocalPosition(pf::Vec3(0.0f, -1.0f, 0.0f));
    jelly->GetTransform().SetLocalPosition(pf::Vec3(0.0f, -1.0f, 0.0f));
    engine.Frame(kFrame);
    EXPECT_TRUE(sardine->IsInPool()) << "151 m: beyond it";
    EXPECT_FALSE(jelly->IsInPool()) << "no window: every depth";
}

TEST_F(FishDepthWindowTest, TheCapOnFreeFishIsTheOneListedForTheHooksDepth) {
    spawner->fishTemplates = {FishTemplate("Sardine")};
    spawner->maxActiveFishCount = 9;
    HookAt(0.0f);
    Start();
    EXPECT_EQ(spawner->CurrentMaxActiveFishCount(), 9) << "no depth caps";
    // Each entry is a starting depth and a cap that holds until the next entry: 399 m still gives
    // 3 and 400 m gives 20. Above the first entry, as at 50 m, maxActiveFishCount applies. The
    // list is set after Start() and still takes effect, since the cap is worked out when asked
    // for.
    spawner->depthCaps = {{100.0f, 3}, {400.0f, 20}};
    struct Case {
        float depth;
        int32_t cap;
    };
    for (const Case& c : std::vector<Case>{{50.0f, 9}, {100.0f, 3}, {399.0f, 3}, {400.0f, 20}, {5000.0f, 20}}) {
        HookAt(c.depth);
        EXPECT_EQ(spawner->CurrentMaxActiveFishCount(), c.cap) << c.depth << " m";
    }
    HookAt(150.0f);
    // Ten attempts against a cap of 3 show that spawning obeys the depth cap and not the general
    // 9.
    for (int i = 0; i < 10; ++i) Spawn();
    EXPECT_EQ(spawner->ActiveFishes().size(), 3u);
}

}  // namespace
}  // namespace deepline
