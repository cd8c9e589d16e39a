// The round's fish as the game manager sees them: the HUD's spawn rate and hooked count, the gold
// tally at the surface, the spawner switched off and on by the round's steps, and how a round sounds. The gameplay
// scene carries a carrier on the hook; the spawner is made persistent before the game starts, so it
// lives through the scene loads and spawns fish of a code template far to the side of the hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Script/Fish/Fish.h"
#include "Script/Fish/FishManager.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookFish.h"
#include "../platform/recording_sound_output.h"
#include "Script/Progress/CatchLog.h"
#include "fish_template.h"
#include "flow_scene.h"
#include "platform/audio/sounds.h"
#include "platform/core/engine.h"
#include "platform/io/format.h"
#include "platform/io/settings_store.h"

namespace deepline {
namespace {

using testing_support::FlowScene;
using State = HookController::HookState;

// Counts the round-end notices its fish get.
class RoundEndCounter : public FishModule {
public:
    void OnRoundEnd() override { ++notices; }
    int notices = 0;
};

class FlowFishTest : public FlowScene {
protected:
    FlowFishTest() {
        UseGameplayScene(testing_support::kFlowSceneWithCarrier);
        fishTemplate->root.behaviours.push_back(pf::MakeBehaviourRecipe<RoundEndCounter>("RoundEndCounter"));
    }

    // A spawner that outlives the scene loads; its fish appear far to the right of the hook.
    void AddSpawner(float interval) {
        pf::SceneObject* object = engine.CreateObject("FishManager");
        object->SetActive(false);
        object->MarkPersistent();
        spawner = object->AddBehaviour<FishManager>();
        spawner->fishTemplates = {fishTemplate};
        spawner->defaultPoolSize = 2;
        spawner->spawnInterval = interval;
        spawner->spawnBounds = pf::Vec4(50.0f, 60.0f, 0.0f, 0.0f);
        object->SetActive(true);
    }
    void StartGame(int32_t storedGold = 0) {
        pf::SettingsStore::Current()->SetInt(GameManager::PlayerGoldKey, storedGold);
        ASSERT_NO_FATAL_FAILURE(Boot());
        ASSERT_NO_FATAL_FAILURE(Tap("Start"));
        hook = engine.FindObjectOfType<HookController>();
        carrier = engine.FindObjectOfType<HookFish>();
        ASSERT_NE(hook, nullptr);
        ASSERT_NE(carrier, nullptr);
    }
    void Hold(int frames) {
        for (int i = 0; i < frames; ++i) {
            pf::PointerInput& input = pf::Input();
            input.BeginFrame();
            input.SetMousePosition(pf::Vec2(360.0f, 640.0f));
            input.SetMouseButton(0, true);
            engine.Frame(kFrame);
        }
    }
    // Lets go and runs until the hook is back at the rod.
    void ReturnToTheRod() {
        pf::Input().SetMouseButton(0, false);
        for (int i = 0; i < 600 && hook->CurrentState() != State::Idle; ++i) Run(kFrame);
        ASSERT_EQ(hook->CurrentState(), State::Idle);
    }
    // A free fish of the spawner's template, touching the hook's trigger.
    Fish* HookNewFish(const std::string& name, int32_t price) {
        pf::SceneObject* object = engine.Instantiate(*fishTemplate, pf::Vec3(-40.0f, 0.0f, 0.0f));
        object->SetName(name);
        Fish* fish = object->GetBehaviour<Fish>();
        fish->fishPrice = price;
        fish->OnGetFromPool();
        pf::Engine::SendTriggerEntry(*carrier, *object->GetBehaviour<pf::BoxCollider>());
        return fish;
    }
    size_t Spawned() const { return spawner->ActiveFishes().size(); }
    int RoundEndNotices() {
        int total = 0;
        for (RoundEndCounter* counter : engine.FindObjectsOfType<RoundEndCounter>(true)) total += counter->notices;
        return total;
    }

    std::shared_ptr<pf::Template> fishTemplate = testing_support::MakeFishTemplate();
    FishManager* spawner = nullptr;
    HookController* hook = nullptr;
    HookFish* carrier = nullptr;
};

TEST_F(FlowFishTest, TheHudShowsTheSpawnRateAndTheHookedCountOverTheHooksRealLimit) {
    AddSpawner(0.5f);
    StartGame();
    EXPECT_EQ(Shown("FishInstanceSpeed"), "Fish: 2.0/s");
    EXPECT_EQ(Shown("FishCount"), "0/5");

    Hold(2);
    HookNewFish("A", 10);
    EXPECT_EQ(Shown("FishCount"), "1/5");
    hook->AddExtraHookFishLimitBonus(2);  // the limit moves without the count
    EXPECT_EQ(Shown("FishCount"), "1/7");
    spawner->AddSpawnSpeedMultiplier(2.0f);
    EXPECT_EQ(Shown("FishInstanceSpeed"), "Fish: 1.0/s");
}

TEST_F(FlowFishTest, WithoutASpawnerOrCarrierTheHudShowsZeros) {
    UseGameplayScene(testing_support::kFlowGameplayScene);
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_NO_FATAL_FAILURE(Tap("Start"));
    EXPECT_EQ(Shown("FishInstanceSpeed"), "Fish: 0.0/s");
    EXPECT_EQ(Shown("FishCount"), "0/0");
}

TEST_F(FlowFishTest, TheSurfacePaysTheHookedFishsPricesStoredBeforeTheCarrierLandsThem) {
    StartGame(120);
    Hold(2);
    HookNewFish("A", 10);
    Fish* lost = HookNewFish("Lost", 40);
    HookNewFish("B", 25);
    engine.DestroyNow(&lost->Owner());  // gone before the surface: not paid, not landed
    std::string storedWhenRaised;
    int hookedWhenRaised = -1;
    gm->HookReachSurface.Subscribe([&] {
        storedWhenRaised = store.ReadFile();
        hookedWhenRaised = carrier->HookedCount();
    });
    log.Clear();

    ReturnToTheRod();

    EXPECT_NE(storedWhenRaised.find("155"), std::string::npos) << storedWhenRaised;
    EXPECT_EQ(hookedWhenRaised, 0);  // the carrier, subscribed first, has landed them by now
    std::vector<std::string> gold;
    for (const std::string& line : log.Messages())
        if (line.find("鱼钩到达水面") != std::string::npos || line.find("成功捕获鱼") != std::string::npos)
            gold.push_back(line);
    EXPECT_EQ(gold, (std::vector<std::string>{"[GameManager] 鱼钩到达水面，本轮金币: 35",
                                              "[HookFish] 成功捕获鱼 'A' 价格=10", "[HookFish] 成功捕获鱼 'B' 价格=25"}));
    EXPECT_EQ(Shown("ALLGold"), "Gold: 155");
    Run(1.6f);
    EXPECT_EQ(Shown("Gold"), "Gold: 35");
}

TEST_F(FlowFishTest, AnObstacleHitShowsTheHookedFishsGoldWithoutPayingIt) {
    StartGame(120);
    Hold(2);
    HookNewFish("A", 10);
    HookNewFish("B", 25);
    gm->OnHitObstacle();
    Run(1.6f);
    EXPECT_EQ(Shown("Gold"), "Gold: 35");
    EXPECT_EQ(pf::SettingsStore::Current()->GetInt(GameManager::PlayerGoldKey, 0), 120);
}

TEST_F(FlowFishTest, TheRoundsEndStopsTheSpawnerTellsEveryFishAndContinueReadiesItAgain) {
    AddSpawner(0.5f);
    StartGame();
    Run(1.2f);
    ASSERT_GE(Spawned(), 2u);
    spawner->AddSpawnSpeedMultiplier(3.0f);
    Hold(2);
    ReturnToTheRod();

    EXPECT_EQ(RoundEndNotices(), static_cast<int>(engine.FindObjectsOfType<Fish>(true).size()));
    EXPECT_EQ(spawner->SpawnInterval(), 0.5f);  // the multipliers are dropped at the rod
    const size_t atTheTop = Spawned();
    Run(2.0f);
    EXPECT_EQ(Spawned(), atTheTop);

    Tap("Continue");  // every fish back in the pool, spawning again from the first frame
    EXPECT_GE(Spawned(), 1u);
    EXPECT_LT(Spawned(), atTheTop);
}

TEST_F(FlowFishTest, AfterAPauseTheSpawnerStaysStoppedUntilTheNextRound) {
    AddSpawner(0.5f);
    StartGame();
    Run(0.2f);
    const size_t before = Spawned();
    gm->PauseGame();
    gm->ResumeGame();
    Run(2.0f);
    EXPECT_EQ(Spawned(), before);  // the countdown stays where the pause put it
}

TEST_F(FlowFishTest, TheCatchLogCountsEachLandedFishOnceByKindButNotFishLetGoOrReleased) {
    StartGame();
    hook->Data()->SetHookFishLimit(2);
    Hold(2);
    HookNewFish("Sardine", 4);  // let go when the third comes
    HookNewFish("Grouper", 30);
    HookNewFish("Sardine", 6);
    ReturnToTheRod();
    const pf::SettingsStore* stored = pf::SettingsStore::Current();
    EXPECT_EQ(CatchOf(stored, "Sardine").count, 1);
    EXPECT_EQ(CatchOf(stored, "Sardine").bestPrice, 6);
    EXPECT_EQ(CatchOf(stored, "Grouper").count, 1);

    Run(1.6f);
    Tap("Continue");
    Hold(2);
    HookNewFish("Grouper", 50);
    carrier->ReleaseFish();
    HookNewFish("Sardine", 2);
    HookNewFish("Sardine", 3);
    ReturnToTheRod();
    EXPECT_EQ(CatchOf(stored, "Grouper").count, 1);
    EXPECT_EQ(CatchOf(stored, "Grouper").bestPrice, 30);
    EXPECT_EQ(CatchOf(stored, "Sardine").count, 3);
    EXPECT_EQ(CatchOf(stored, "Sardine").bestPrice, 6);  // the best price stays the best
}

TEST_F(FlowFishTest, TheResultPanelNamesADepthRecordOnlyWhenTheDiveWentDeeper) {
    StartGame();
    const auto dive = [&](int frames) {
        Hold(frames);
        ReturnToTheRod();
        Run(gm->awardPanelDelay + 0.1f);
        return Shown("Record");
    };
    const std::optional<std::string> first = dive(60);
    const int32_t record = DeepestDive(pf::SettingsStore::Current());
    ASSERT_GT(record, 0);
    EXPECT_EQ(first, pf::Format("New record: {0} m", record));

    Tap("Continue");
    EXPECT_EQ(dive(20), "") << "a shallower dive is no record";
    EXPECT_EQ(DeepestDive(pf::SettingsStore::Current()), record);

    Tap("Continue");
    const std::optional<std::string> deeper = dive(90);
    EXPECT_GT(DeepestDive(pf::SettingsStore::Current()), record);
    EXPECT_EQ(deeper, pf::Format("New record: {0} m", DeepestDive(pf::SettingsStore::Current())));
}

// The game's sounds through a recording output, over the sounds the build made.
class FlowFishSoundTest : public FlowFishTest {
protected:
    FlowFishSoundTest() { pf::Sounds::SetCurrent(&sounds); }
    ~FlowFishSoundTest() override { pf::Sounds::SetCurrent(nullptr); }

    // The names of the sounds played so far, loops marked with a '~'. Every sound decodes, so the
    // bank's ids and the output's buffers are numbered alike.
    std::vector<std::string> Heard() {
        std::vector<std::string> names;
        for (const auto& played : output.played)
            for (const char* name : {"tap", "cast", "reel", "catch", "thud", "coin", "burst", "light_on", "power_out",
                                     "battery", "ambience"})
                if (sounds.Find(name) == played.buffer) names.push_back(std::string(played.loop ? "~" : "") + name);
        return names;
    }

    pf::testing_support::RecordingOutput output;
    pf::Sounds sounds{output, DEEPLINE_TEST_SOUNDS_DIR};
};

TEST_F(FlowFishSoundTest, ARoundIsHeardFromTheTapToTheCoinsAndTheCatchesClimb) {
    StartGame();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"tap", "~ambience"}));
    Hold(2);
    for (const char* name : {"A", "B", "C"}) HookNewFish(name, 10);
    std::vector<std::string> want = {"tap", "~ambience", "cast", "catch", "catch", "catch"};
    EXPECT_EQ(Heard(), want);
    ASSERT_EQ(output.played.size(), want.size());
    EXPECT_LT(output.played[3].pitch, output.played[4].pitch);
    EXPECT_LT(output.played[4].pitch, output.played[5].pitch);

    ASSERT_NO_FATAL_FAILURE(ReturnToTheRod());
    Run(0.5f);
    for (const char* name : {"~reel", "coin", "coin", "coin"}) want.push_back(name);
    EXPECT_EQ(Heard(), want);
    const pf::VoiceId reel = static_cast<pf::VoiceId>(6 + 1);  // voices are numbered in play order
    EXPECT_NE(std::find(output.stopped.begin(), output.stopped.end(), reel), output.stopped.end())
        << "the reel still turns at the rod";
    EXPECT_TRUE(std::any_of(output.adjusted.begin(), output.adjusted.end(), [](const auto& a) { return a.pitch < 1.0f; }))
        << "the ambience does not deepen below the rod";
}

}  // namespace
}  // namespace deepline
