// The round's fish as the game manager sees them: the HUD's spawn rate and hooked count, the gold
// tally at the surface and its count-up on the result panel, the spawner switched off and on by
// the round's steps, a pause in the middle of it all from the HUD, a key or the window, and how a
// round sounds. The gameplay scene carries a carrier on the hook; the spawner is made persistent
// before the game starts, so it lives through the scene loads and spawns fish of a code template
// far to the side of the hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Script/Fish/Fish.h"
#include "Script/Fish/FishManager.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookFish.h"
#include "../platform/recording_sound_output.h"
#include "Script/Progress/CatchLog.h"
#include "Script/Feedback/CatchFeedback.h"
#include "Script/GamePlay/PauseControl.h"
#include "Script/UI/SaveNotice.h"
#include "Script/UI/Strings.h"
#include "fish_template.h"
#include "flow_scene.h"
#include "platform/audio/sounds.h"
#include "platform/core/engine.h"
#include "platform/io/format.h"
#include "platform/io/recording_offer.h"
#include "platform/io/settings_store.h"
#include "platform/ui/text_label.h"

namespace deepline {
namespace {

using testing_support::FlowScene;
using State = HookController::HookState;

// Counts the round-end notices its fish get.
class RoundEndCounter : public FishModule {
public:
    void OnRoundEnd() override { ++notices; }
    // Not reset between rounds or when a fish goes back to its pool, so the figure adds up over
    // the fish's whole life.
    int notices = 0;
};

// Fixture for rounds with fish. A test may call AddSpawner first, then StartGame, which boots,
// taps Start and looks up the hook and carrier. Hold and ReturnToTheRod then make one dive, with
// HookNewFish called in between to put fish of known prices on the hook. hook and carrier are null
// until StartGame, and spawner is null unless AddSpawner ran.
class FlowFishTest : public FlowScene {
protected:
    FlowFishTest() {
        UseScene("GamePlay", testing_support::FlowSceneWithCarrier());
        // Added to the shared template before any fish is made from it, so spawned fish and the
        // ones from HookNewFish both carry a counter.
        fishTemplate->root.behaviours.push_back(pf::MakeBehaviourRecipe<RoundEndCounter>("RoundEndCounter"));
    }

    // A spawner that outlives the scene loads; its fish appear far to the right of the hook.
    void AddSpawner(float interval) {
        pf::SceneObject* object = engine.CreateObject("FishManager");
        // The object stays inactive while the manager's fields are filled in and is switched on
        // last, so by the time it goes active the template, pool size, interval and bounds are all
        // set.
        object->SetActive(false);
        object->MarkPersistent();
        spawner = object->AddBehaviour<FishManager>();
        spawner->fishTemplates = {fishTemplate};
        spawner->defaultPoolSize = 2;
        spawner->spawnInterval = interval;
        // Far enough away that the fish seen on the hook are the ones a test put there with
        // HookNewFish, which keeps the hooked counts and gold exact.
        spawner->spawnBounds = pf::Vec4(50.0f, 60.0f, 0.0f, 0.0f);
        object->SetActive(true);
    }
    // Sets the stored gold before booting, so the game starts from that total: StartGame(120) with
    // 35 of catch ends at 155. The hook and carrier are looked up after the tap on Start because
    // they belong to the gameplay scene, and they are not looked up again for a later scene load.
    void StartGame(int32_t storedGold = 0) {
        pf::SettingsStore::Current()->SetInt(GameManager::PlayerGoldKey, storedGold);
        ASSERT_NO_FATAL_FAILURE(Boot());
        ASSERT_NO_FATAL_FAILURE(Tap("Start"));
        hook = engine.FindObjectOfType<HookController>();
        carrier = engine.FindObjectOfType<HookFish>();
        ASSERT_NE(hook, nullptr);
        ASSERT_NE(carrier, nullptr);
    }
    // Steps the frames itself and sets the mouse down anew in each one, so the hook dives for
    // exactly that many frames of kFrame. The button is still down on return; ReturnToTheRod lets
    // it go.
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
        // Steps one frame at a time and stops on the first frame that finds the hook idle, so
        // checks made straight afterwards see the moment of surfacing, before the result panel's
        // delay has run. The 600 frames are a ceiling that turns a hook that never returns into a
        // failed assert instead of an endless loop.
        for (int i = 0; i < 600 && hook->CurrentState() != State::Idle; ++i) Run(kFrame);
        ASSERT_EQ(hook->CurrentState(), State::Idle);
    }
    // A free fish of the spawner's template, touching the hook's trigger.
    Fish* HookNewFish(const std::string& name, int32_t price) {
        // Made directly from the template at x = -40 and not taken from the spawner, so tests
        // without a spawner can use it too. The trigger entry is sent to the carrier by hand, so
        // the fish's position doesn't matter.
        pf::SceneObject* object = engine.Instantiate(*fishTemplate, pf::Vec3(-40.0f, 0.0f, 0.0f));
        object->SetName(name);
        Fish* fish = object->GetBehaviour<Fish>();
        fish->fishPrice = price;
        // This fish came from no pool, so the call a pool would make is made here, before the
        // carrier is told of the fish.
        fish->OnGetFromPool();
        pf::Engine::SendTriggerEntry(*carrier, *object->GetBehaviour<pf::BoxCollider>());
        return fish;
    }
    // Needs AddSpawner first, since spawner is null without it.
    size_t Spawned() const { return spawner->ActiveFishes().size(); }
    int RoundEndNotices() {
        int total = 0;
        // Passes true just as the fish lookup it is compared with does, so both cover the same set
        // of objects, pooled fish included.
        for (RoundEndCounter* counter : engine.FindObjectsOfType<RoundEndCounter>(true)) total += counter->notices;
        return total;
    }

    // Default member initialisers run before the constructor's body, so the template already
    // exists when the counter recipe is pushed onto it.
    std::shared_ptr<pf::Template> fishTemplate = testing_support::MakeFishTemplate();
    FishManager* spawner = nullptr;
    HookController* hook = nullptr;
    HookFish* carrier = nullptr;
};

TEST_F(FlowFishTest, TheHudShowsTheSpawnRateAndTheHookedCountOverTheHooksRealLimit) {
    AddSpawner(0.5f);
    StartGame();
    // One fish every 0.5 s is 1 / 0.5 = 2.0 a second.
    EXPECT_EQ(Shown("FishInstanceSpeed"), "Fish: 2.0/s");
    EXPECT_EQ(Shown("FishCount"), "0/5");

    Hold(2);
    HookNewFish("A", 10);
    EXPECT_EQ(Shown("FishCount"), "1/5");
    hook->AddExtraHookFishLimitBonus(2);  // the limit moves without the count
    // The limit of 5 plus the bonus of 2. The label has to follow a change of limit alone, with no
    // fish hooked or lost to prompt it.
    EXPECT_EQ(Shown("FishCount"), "1/7");
    spawner->AddSpawnSpeedMultiplier(2.0f);
    // The multiplier stretches the interval, so a larger one means fewer fish: 0.5 s × 2 = 1 s,
    // which is 1.0 a second.
    EXPECT_EQ(Shown("FishInstanceSpeed"), "Fish: 1.0/s");
}

TEST_F(FlowFishTest, WithoutASpawnerOrCarrierTheHudShowsZeros) {
    UseGameplayScene(testing_support::kFlowGameplayScene);
    // Boots and taps by hand because StartGame asserts that the scene has a carrier, and this one
    // has none.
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
    // Reads the settings file itself and not the value in memory, so it proves the gold was
    // already on disk when the event was raised.
    gm->HookReachSurface.Subscribe([&] {
        storedWhenRaised = store.ReadFile();
        hookedWhenRaised = carrier->HookedCount();
    });
    // Drops the lines from hooking the fish, so the list compared below comes from the return
    // alone.
    log.Clear();

    ReturnToTheRod();

    // 120 stored plus 10 and 25 is 155; the destroyed fish's 40 would have made it 195.
    EXPECT_NE(storedWhenRaised.find("155"), std::string::npos) << storedWhenRaised;
    EXPECT_EQ(hookedWhenRaised, 0);  // the carrier, subscribed first, has landed them by now
    std::vector<std::string> gold;
    for (const std::string& line : log.Messages())
        if (line.find("鱼钩到达水面") != std::string::npos || line.find("成功捕获鱼") != std::string::npos)
            gold.push_back(line);
    // The order matters as much as the text: the manager totals the round while the fish are still
    // on the hook, and only then does the carrier land them one by one. Landing first would leave
    // nothing to total.
    EXPECT_EQ(gold, (std::vector<std::string>{"[GameManager] 鱼钩到达水面，本轮金币: 35",
                                              "[HookFish] 成功捕获鱼 'A' 价格=10", "[HookFish] 成功捕获鱼 'B' 价格=25"}));
    EXPECT_EQ(Shown("ALLGold"), "Gold: 155");
    Run(2.2f);  // the delay, then the count-up to the figure
    EXPECT_EQ(Shown("Gold"), "Gold: 35");
}

TEST_F(FlowFishTest, AnObstacleHitShowsTheHookedFishsGoldWithoutPayingIt) {
    StartGame(120);
    Hold(2);
    HookNewFish("A", 10);
    HookNewFish("B", 25);
    // Called directly, so no obstacle is needed in the scene. The two fish are still hooked, and
    // their 10 + 25 is what the panel shows.
    gm->OnHitObstacle();
    Run(2.2f);  // the delay, then the count-up to the figure
    EXPECT_EQ(Shown("Gold"), "Gold: 35");
    EXPECT_EQ(pf::SettingsStore::Current()->GetInt(GameManager::PlayerGoldKey, 0), 120);
}

TEST_F(FlowFishTest, TheRoundsEndStopsTheSpawnerTellsEveryFishAndContinueReadiesItAgain) {
    AddSpawner(0.5f);
    StartGame();
    Run(1.2f);
    // At least two fish are needed for the last check: after Continue there must be one or more,
    // yet fewer than now.
    ASSERT_GE(Spawned(), 2u);
    // Stretches the interval to 1.5 s so that the check at the rod can tell a dropped multiplier
    // from one that never applied.
    spawner->AddSpawnSpeedMultiplier(3.0f);
    Hold(2);
    ReturnToTheRod();

    // One notice for each fish, whether it is swimming or waiting in the pool. A second round end,
    // or a fish told twice, would push the sum above the number of fish.
    EXPECT_EQ(RoundEndNotices(), static_cast<int>(engine.FindObjectsOfType<Fish>(true).size()));
    EXPECT_EQ(spawner->SpawnInterval(), 0.5f);  // the multipliers are dropped at the rod
    const size_t atTheTop = Spawned();
    // Four spawn intervals, so a spawner still running would show up in the count.
    Run(2.0f);
    EXPECT_EQ(Spawned(), atTheTop);

    Tap("Continue");  // every fish back in the pool, spawning again from the first frame
    EXPECT_GE(Spawned(), 1u);
    EXPECT_LT(Spawned(), atTheTop);
}

TEST_F(FlowFishTest, APauseStopsSpawningAndResumingGoesOnWithTheCountdownItHad) {
    AddSpawner(0.5f);
    StartGame();
    Run(0.2f);
    const size_t before = Spawned();
    const float countdown = spawner->SpawnCountdown();
    // The countdown was read just before this with no frame in between, so it can be compared
    // directly with the one after the resume.
    gm->PauseGame();
    Run(2.0f);
    EXPECT_EQ(Spawned(), before);
    gm->ResumeGame();
    EXPECT_FLOAT_EQ(spawner->SpawnCountdown(), countdown);
    // Just past the countdown that was left and well short of a further 0.5 s interval, so exactly
    // one fish is due. A countdown restarted by the resume would not have run out yet if any real
    // part of it had already gone.
    Run(countdown + 0.05f);
    EXPECT_EQ(Spawned(), before + 1);
}

TEST_F(FlowFishTest, AResumeAfterTheRoundEndedLeavesTheSpawnerStoppedUntilContinue) {
    AddSpawner(0.5f);
    StartGame();
    EndRound();
    const size_t atTheTop = Spawned();
    gm->PauseGame();
    // The resume ends the pause but must not switch the spawner back on, because the round's end
    // stopped it and not the pause. The second that follows is two intervals long.
    gm->ResumeGame();
    Run(1.0f);
    EXPECT_EQ(Spawned(), atTheTop);
}

// --- the HUD's pause button and the pause panel ---

constexpr const char* kSceneWithPauseButton = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "fields": {"isMain": true}}]},
  {"name": "Rod", "children": [{"name": "RodTip", "position": [0, 1]}]},
  {"name": "Hook", "position": [0, 1], "behaviours": [
    {"type": "HookData", "fields": {"lineLength": 2, "diveSpeed": 10}},
    {"type": "HookController", "fields": {"hookData": {"ref": "Hook", "type": "HookData"}, "bottomHoldDuration": 2,
                                          "hookPoint": {"ref": "Hook"}, "rodPoint": {"ref": "Rod/RodTip"}}},
    {"type": "HookFish"}]},
  {"name": "PauseControl", "behaviours": [
    {"type": "LayoutRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "UiCanvas", "fields": {"sortingOrder": 30}}, {"type": "PointerHitTester"},
    {"type": "VisibilityGroup", "fields": {"alpha": 0, "interactable": false, "blocksPointer": false}},
    {"type": "PauseControl"}],
   "children": [{"name": "Pause", "behaviours": [
    {"type": "LayoutRect", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [88, 88]}},
    {"type": "Image", "fields": {"raycastTarget": true}}, {"type": "Button"}]}]}
]})";

constexpr const char* kPausePanel = "暂停面板";

// The same fixture over a scene that has the pause button. Its line is 2 long at a dive speed of
// 10, and the hook then holds at the bottom for 2 s, so a test can work out where the hook is from
// the time passed.
class FlowPauseTest : public FlowFishTest {
protected:
    // Runs after the base constructor and replaces the gameplay scene it registered; this has to
    // happen before StartGame loads the scene.
    FlowPauseTest() { UseGameplayScene(kSceneWithPauseButton); }
    // A button has a screen centre to find only while it can be seen, so an empty result counts as
    // hidden.
    bool PauseButtonShown() { return pf::FindButtonScreenCenter("Pause").has_value(); }
    // Holds the hook down with a finger, so the mouse is free for the buttons.
    void HoldWithAFinger(float seconds) {
        // The touch stays down after this returns, through later taps of the mouse, until a test
        // calls TouchUp(0).
        pf::Input().TouchDown(0, pf::Vec2(360.0f, 300.0f));
        Run(seconds);
    }
};

TEST_F(FlowPauseTest, TheHudsPauseButtonFreezesTheRoundAndResumeGoesOnWithEveryTimerWhereItWas) {
    AddSpawner(2.0f);
    StartGame();
    ASSERT_TRUE(PauseButtonShown());
    const float countdown = spawner->SpawnCountdown();
    // Shows that the countdown is already under way, so a spawner that started afresh on resuming
    // could be told apart from one that went on.
    ASSERT_LT(countdown, 2.0f);
    ASSERT_NO_FATAL_FAILURE(Tap("Pause"));
    EXPECT_EQ(hook->CurrentState(), State::Idle) << "a press on the pause button throws no hook";
    EXPECT_TRUE(gm->IsPaused());
    EXPECT_TRUE(IsOpen(kPausePanel));
    EXPECT_FALSE(PauseButtonShown());
    EXPECT_EQ(Shown("PauseTitle"), "Paused");
    EXPECT_FALSE(pf::FindButtonScreenCenter("SaveReplay")) << "nothing records here, so nothing is offered";
    const size_t spawned = Spawned();
    // Longer than the whole 2 s interval, so a spawner that ignored the pause would have added a
    // fish.
    Run(3.0f);
    EXPECT_EQ(Spawned(), spawned);

    ASSERT_NO_FATAL_FAILURE(Tap("Resume"));
    EXPECT_FALSE(gm->IsPaused());
    EXPECT_EQ(engine.Clock().timeScale, 1.0f);
    EXPECT_FALSE(IsOpen(kPausePanel));
    EXPECT_TRUE(PauseButtonShown());
    EXPECT_EQ(hook->CurrentState(), State::Idle);
    EXPECT_LE(spawner->SpawnCountdown(), countdown) << "the countdown goes on from where it was";
    EXPECT_GT(spawner->SpawnCountdown(), countdown - 0.3f) << "less only the frames of the taps";
    // countdown was read before the pause, so it is at least what is left now. Running for it
    // passes the next spawn once, with the one after that a full 2 s further on.
    Run(countdown + 0.05f);
    EXPECT_EQ(Spawned(), spawned + 1) << "spawning again";
}

TEST_F(FlowPauseTest, APausedRoundWhoseRecordingCanBeHandedOverOffersSaveReplay) {
    int offered = 0;
    pf::SetRecordingOffer([&offered] { ++offered; });
    StartGame();
    ASSERT_NO_FATAL_FAILURE(Tap("Pause"));
    ASSERT_NO_FATAL_FAILURE(Tap("SaveReplay"));
    // The callback refers to a local of this test, so it is taken down as soon as the tap has been
    // made.
    pf::SetRecordingOffer(nullptr);
    EXPECT_EQ(offered, 1);
    EXPECT_TRUE(gm->IsPaused()) << "saving leaves the game paused";
    EXPECT_EQ(hook->CurrentState(), State::Idle);
}

TEST_F(FlowPauseTest, LosingFocusAtTheBottomKeepsTheBottomHoldsRemainingTimeAndComingBackResumes) {
    StartGame();
    // The dive takes 0.2 s, so about 0.8 s of the 2 s hold is used up here and about 1.2 s is left
    // when the game goes away.
    HoldWithAFinger(1.0f);  // 2 m at 10 m/s: at the bottom, holding
    ASSERT_EQ(hook->CurrentState(), State::Bottom);
    gm->OnAppAway(true);
    Run(0.1f);
    EXPECT_TRUE(IsOpen(kPausePanel)) << "a pause from anywhere shows the panel";
    Run(5.0f);
    EXPECT_EQ(hook->CurrentState(), State::Bottom) << "paused, the bottom hold does not run out";
    gm->OnAppAway(false);
    Run(0.1f);
    EXPECT_FALSE(gm->IsPaused());
    EXPECT_FALSE(IsOpen(kPausePanel));
    // With the 0.1 s above this makes 0.6 s since coming back, still inside the 1.2 s that was
    // left; the 0.8 s further down brings it to 1.4 s and past the end. A hold that restarted on
    // resuming would still be at the bottom then.
    Run(0.5f);
    EXPECT_EQ(hook->CurrentState(), State::Bottom) << "over a second of the hold was left";
    Run(0.8f);
    EXPECT_NE(hook->CurrentState(), State::Bottom) << "and then it ran out";
}

TEST_F(FlowPauseTest, ComingBackWithoutAResumeStaysOnThePausePanelUntilThePlayerResumes) {
    StartGame();
    HoldWithAFinger(0.5f);
    const State before = hook->CurrentState();
    gm->OnAppAway(true);
    // Coming back ends the pause by default; with false it stays until somebody resumes.
    gm->OnAppAway(false, /*resumeOnReturn=*/false);
    Run(1.0f);
    EXPECT_TRUE(gm->IsPaused());
    EXPECT_TRUE(IsOpen(kPausePanel));
    EXPECT_EQ(hook->CurrentState(), before) << "the hook waits where it was";
    ASSERT_NO_FATAL_FAILURE(Tap("Resume"));
    EXPECT_FALSE(gm->IsPaused());
    // Away and back again with the default, to show that the false given earlier held for that one
    // return and was not remembered.
    gm->OnAppAway(true);
    gm->OnAppAway(false);
    EXPECT_FALSE(gm->IsPaused()) << "the next time away is an ordinary one";
}

TEST_F(FlowPauseTest, ComingBackDoesNotUndoAPauseThePlayerMadeOrEndOneThePlayerEnded) {
    StartGame();
    ASSERT_NO_FATAL_FAILURE(Tap("Pause"));
    gm->OnAppAway(true);
    gm->OnAppAway(false);
    EXPECT_TRUE(gm->IsPaused()) << "paused by hand before leaving";
    ASSERT_NO_FATAL_FAILURE(Tap("Resume"));
    gm->OnAppAway(true);
    ASSERT_TRUE(gm->IsPaused());
    // Ends the pause that leaving made, and the next line puts the player's own in its place. The
    // return may undo only the first kind, so it has to notice that the pause it finds is no
    // longer its own.
    gm->ResumeGame();
    gm->PauseGame();  // by hand, while away
    gm->OnAppAway(false);
    EXPECT_TRUE(gm->IsPaused());
}

TEST_F(FlowPauseTest, OnceTheRoundHasEndedThereIsNoPauseButtonAndAPauseShowsNoPanel) {
    StartGame();
    EndRound();
    Run(0.1f);
    EXPECT_FALSE(PauseButtonShown());
    // Calls what the key would call. With the round over it must do nothing, although the button
    // that normally stands for it is gone as well.
    engine.FindObjectOfType<PauseControl>()->TogglePause();  // Escape
    EXPECT_FALSE(gm->IsPaused());
    gm->OnAppAway(true);
    Run(0.1f);
    EXPECT_FALSE(IsOpen(kPausePanel)) << "the result panel comes on its own time";
    gm->OnAppAway(false);
    // Long enough for the result panel's delay to run out after the return, so the time away has
    // not cost the player the panel.
    Run(1.5f);
    ASSERT_TRUE(IsOpen("结算面板"));
    ASSERT_NO_FATAL_FAILURE(Tap("Continue"));
    EXPECT_TRUE(PauseButtonShown());
}

TEST_F(FlowPauseTest, BackFromThePauseGoesToTheMenuWithTheClockRunningAndPaysNothingForFishStillHooked) {
    StartGame(120);
    // Short enough that the hook is still on its way down, so the round is left in the middle of a
    // dive with a fish on the hook.
    HoldWithAFinger(0.05f);
    HookNewFish("A", 10);
    engine.FindObjectOfType<PauseControl>()->TogglePause();  // Escape, with the finger still down
    ASSERT_TRUE(IsOpen(kPausePanel));
    // Any surface line found later must then come from leaving, which is how the test shows that
    // the round was dropped and not finished.
    log.Clear();
    ASSERT_NO_FATAL_FAILURE(Tap("Back"));
    // The finger goes up only once Back has been tapped, so the release that would normally reel
    // the hook in comes after the round has been left.
    pf::Input().TouchUp(0);
    Run(0.2f);
    EXPECT_TRUE(IsOpen("主菜单"));
    EXPECT_FALSE(IsOpen(kPausePanel));
    EXPECT_FALSE(gm->IsPaused());
    EXPECT_EQ(engine.Clock().timeScale, 1.0f);
    // Still the 120 it started with; paying for the hooked fish would have made it 130.
    EXPECT_EQ(pf::SettingsStore::Current()->GetInt(GameManager::PlayerGoldKey, 0), 120);
    for (const std::string& line : log.Messages()) EXPECT_EQ(line.find("鱼钩到达水面"), std::string::npos) << line;
    Run(2.0f);
    EXPECT_FALSE(IsOpen("结算面板")) << "no result panel over the menu";

    // Taps Start directly without StartGame, so hook and carrier still hold what was found in the
    // first round. Only the HUD is read from here on.
    ASSERT_NO_FATAL_FAILURE(Tap("Start"));
    EXPECT_TRUE(PauseButtonShown());
    EXPECT_EQ(Shown("FishCount"), "0/5");
}

// --- what a catch looks like ---

constexpr const char* kFeedbackObjects = R"(
  {"name": "Boat", "position": [-1, 0.5]},
  {"name": "CatchFeedback", "behaviours": [
    {"type": "LayoutRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "UiCanvas"},
    {"type": "CatchFeedback", "fields": {"hook": {"ref": "Hook", "type": "HookController"}, "boat": {"ref": "Boat"}}}]},)";

TEST_F(FlowFishTest, AHookedFishPopsBackToItsSizeAndLandedFishFlyTheirPricesToTheCounter) {
    // Takes the place of the scene from the fixture's constructor, so it must come before
    // StartGame.
    UseScene("GamePlay", testing_support::FlowSceneWithCarrier(kFeedbackObjects));
    StartGame(120);
    Hold(2);
    const Fish* a = HookNewFish("A", 10);
    // The template's own scale is the size a fish must return to; reading it from the fish after
    // hooking could catch it in the middle of the pop.
    const float rest = fishTemplate->root.scale.x;
    Run(0.05f);
    EXPECT_GT(a->GetTransform().LocalScale().x, rest) << "popped";
    Run(0.5f);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalScale().x, rest) << "and back to its size";
    HookNewFish("B", 25);
    HookNewFish("C", 0);  // worth nothing: no text

    ReturnToTheRod();
    CatchFeedback* feedback = engine.FindObjectOfType<CatchFeedback>();
    ASSERT_NE(feedback, nullptr);
    // Three fish are landed but only two texts fly, as the one with price 0 gets none.
    EXPECT_EQ(feedback->PricesInFlight(), 2u);
    std::vector<std::string> texts;
    for (const pf::TextLabel* label : feedback->Owner().GetBehavioursInChildren<pf::TextLabel>(true))
        texts.push_back(label->GetText());
    EXPECT_EQ(texts, (std::vector<std::string>{"+10", "+25"}));
    // The full 120 + 10 + 25 is stored while the texts are still in the air, so the pay does not
    // wait for the animation.
    EXPECT_EQ(pf::SettingsStore::Current()->GetInt(GameManager::PlayerGoldKey, 0), 155);
    Run(1.5f);
    EXPECT_EQ(feedback->PricesInFlight(), 0u);
    EXPECT_TRUE(feedback->Owner().GetBehavioursInChildren<pf::TextLabel>(true).empty()) << "each text goes at the counter";
}

// --- the result panel's count-up ---

TEST_F(FlowFishTest, TheResultCountsItsGoldUpAndContinueJumpsToTheFigureWithoutTouchingThePay) {
    StartGame(120);
    Hold(2);
    HookNewFish("A", 10);
    HookNewFish("B", 25);
    ReturnToTheRod();
    // Only just past the panel's delay, so the panel is open and its count-up has begun but not
    // finished.
    Run(gm->awardPanelDelay + 0.1f);
    ASSERT_TRUE(IsOpen("结算面板"));
    const std::optional<std::string> counting = Shown("Gold");
    ASSERT_TRUE(counting);
    EXPECT_NE(*counting, "Gold: 35") << "still counting";
    // rfind with position 0 can match only at the very start, so this is a check of the prefix.
    EXPECT_EQ(counting->rfind("Gold: ", 0), 0u) << *counting;

    ASSERT_NO_FATAL_FAILURE(Tap("Continue"));
    EXPECT_EQ(Panel("结算面板")->GetTextContent("Gold"), "Gold: 35");
    // 120 + 35, paid once at the surface. Cutting the count-up short neither adds to it nor takes
    // from it.
    EXPECT_EQ(pf::SettingsStore::Current()->GetInt(GameManager::PlayerGoldKey, 0), 155);
}

TEST_F(FlowFishTest, TheCatchLogCountsEachLandedFishOnceByKindButNotFishLetGoOrReleased) {
    StartGame();
    // With room for two, the third fish pushes off the first. The Sardine worth 4 is let go, which
    // leaves Grouper 30 and Sardine 6 to be landed.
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
    // Takes the Grouper worth 50 off the hook before the surface. Had it been logged, the count
    // would be 2 and the best price 50.
    carrier->ReleaseFish();
    HookNewFish("Sardine", 2);
    HookNewFish("Sardine", 3);
    ReturnToTheRod();
    EXPECT_EQ(CatchOf(stored, "Grouper").count, 1);
    EXPECT_EQ(CatchOf(stored, "Grouper").bestPrice, 30);
    // One from the first round and two from this one. Their prices of 2 and 3 are below the best
    // so far.
    EXPECT_EQ(CatchOf(stored, "Sardine").count, 3);
    EXPECT_EQ(CatchOf(stored, "Sardine").bestPrice, 6);  // the best price stays the best
}

// A crash between two writes would keep the gold and lose the round's catch, or the other way.
TEST_F(FlowFishTest, ARoundIsSavedInOneWriteFromJunkValuesReadAsZero) {
    pf::SettingsStore& current = *pf::SettingsStore::Current();
    ASSERT_TRUE(current.WriteInts({{GameManager::PlayerGoldKey, -1000}, {"Catch.Sardine.Count", -5}}));
    StartGame();
    Hold(60);
    HookNewFish("Sardine", 4);
    HookNewFish("Grouper", 30);
    // Taken after the fish are hooked and just before the return, so the difference counts only
    // the writes made by ending the round.
    const int writes = current.WriteCount();
    ReturnToTheRod();
    EXPECT_EQ(current.WriteCount(), writes + 1);
    EXPECT_EQ(current.GetInt(GameManager::PlayerGoldKey, 0), 34) << "a negative total counts from 0";
    // The stored -5 is read as 0 and the one landed fish makes it 1; adding to it as it stood
    // would give -4.
    EXPECT_EQ(CatchOf(&current, "Sardine").count, 1) << "a negative count counts from 0";
    EXPECT_EQ(CatchOf(&current, "Grouper").bestPrice, 30);
    // The depth belongs to the same single write as the gold and the catches.
    EXPECT_GT(DeepestDive(&current), 0);
}

TEST_F(FlowFishTest, SavesThatFailAreShownOnceOnScreenAndTheRoundsAreKeptForTheNextSave) {
    // Plays one whole round with a single fish and leaves the game ready for the next: the wait
    // opens the result panel, and Continue closes the round.
    const auto round = [&](int32_t price) {
        Hold(30);
        HookNewFish("Sardine", price);
        ReturnToTheRod();
        Run(gm->awardPanelDelay + 0.1f);
        Tap("Continue");
    };
    StartGame();
    round(4);
    EXPECT_FALSE(IsOpen(SaveNotice::kPanelName)) << "saves that work say nothing";

    // A directory occupies the path where the store puts its temporary file, so the file cannot be
    // created there and the save fails while the old settings file stays readable.
    const std::filesystem::path blocker = store.FilePath().string() + ".tmp";
    std::filesystem::create_directory(blocker);  // every write fails now
    round(5);
    EXPECT_TRUE(IsOpen(SaveNotice::kPanelName));
    EXPECT_EQ(Shown("SaveNotice"), strings::Text(SaveNotice::kTextKey));
    // Longer than the notice stays up. The next round fails to save as well, but must not bring it
    // back.
    Run(7.0f);
    EXPECT_FALSE(IsOpen(SaveNotice::kPanelName)) << "a notice, not a wall";
    round(6);
    EXPECT_FALSE(IsOpen(SaveNotice::kPanelName)) << "said once";
    const nlohmann::json saved = nlohmann::json::parse(store.ReadFile());
    const int32_t unsaved = GameManagerTestAccess::PlayerGold(*gm);
    const int32_t unsavedSardines = CatchOf(pf::SettingsStore::Current(), "Sardine").count;
    // The file still has the first round's gold, while the game's own total has gone on by the two
    // unsaved rounds, 5 + 6 = 11.
    EXPECT_GE(unsaved, saved.at("PlayerGoldTotal").get<int32_t>() + 11);

    std::filesystem::remove(blocker);
    // The first save that works again has to carry the two earlier rounds as well as this one's 7,
    // in gold and in the catch log alike.
    round(7);
    const nlohmann::json later = nlohmann::json::parse(store.ReadFile());
    EXPECT_EQ(later.at("PlayerGoldTotal"), GameManagerTestAccess::PlayerGold(*gm));
    EXPECT_GE(later.at("PlayerGoldTotal").get<int32_t>(), unsaved + 7) << "the unsaved rounds were kept";
    EXPECT_GT(later.at("Catch.Sardine.Count").get<int32_t>(), unsavedSardines);
}

TEST_F(FlowFishTest, TheResultPanelNamesADepthRecordOnlyWhenTheDiveWentDeeper) {
    StartGame();
    // Makes one dive and returns the record line from the result panel. More frames held means a
    // deeper dive, provided the line doesn't run out first. The caller taps Continue before diving
    // again.
    const auto dive = [&](int frames) {
        Hold(frames);
        ReturnToTheRod();
        Run(gm->awardPanelDelay + 0.1f);
        return Shown("Record");
    };
    const std::optional<std::string> first = dive(60);
    const int32_t record = DeepestDive(pf::SettingsStore::Current());
    ASSERT_GT(record, 0);
    EXPECT_EQ(first, pf::Format("New record: {0}M", record));

    Tap("Continue");
    // The label is there but empty, which is not the same as a missing label.
    EXPECT_EQ(dive(20), "") << "a shallower dive is no record";
    EXPECT_EQ(DeepestDive(pf::SettingsStore::Current()), record);

    Tap("Continue");
    const std::optional<std::string> deeper = dive(90);
    EXPECT_GT(DeepestDive(pf::SettingsStore::Current()), record);
    EXPECT_EQ(deeper, pf::Format("New record: {0}M", DeepestDive(pf::SettingsStore::Current())));
}

// The game's sounds through a recording output, over the sounds the build made.
class FlowFishSoundTest : public FlowFishTest {
protected:
    // The sounds member is built before this body runs, so its address can be handed out here. The
    // destructor's body clears it again before the member is destroyed.
    FlowFishSoundTest() { pf::Sounds::SetCurrent(&sounds); }
    ~FlowFishSoundTest() override { pf::Sounds::SetCurrent(nullptr); }

    // The names of the sounds played so far, loops marked with a '~'. Every sound decodes, so the
    // bank's ids and the output's buffers are numbered alike.
    std::vector<std::string> Heard() {
        // Goes through the played buffers in order and names each by looking up the sounds listed
        // here. A sound missing from the list is left out of the result, so a new sound has to be
        // added to it to be heard by these tests.
        std::vector<std::string> names;
        for (const auto& played : output.played)
            for (const char* name : {"tap", "cast", "reel", "catch", "thud", "coin", "burst", "light_on", "power_out",
                                     "battery", "ambience"})
                if (sounds.Find(name) == played.buffer) names.push_back(std::string(played.loop ? "~" : "") + name);
        return names;
    }

    // Declared before sounds, which is built on it, so it is constructed first and destroyed last.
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
    // Guards the indexes below and catches any played sound that Heard() has no name for. Tap,
    // ambience and cast are 0 to 2, which puts the three catches at 3, 4 and 5.
    ASSERT_EQ(output.played.size(), want.size());
    EXPECT_LT(output.played[3].pitch, output.played[4].pitch);
    EXPECT_LT(output.played[4].pitch, output.played[5].pitch);

    ASSERT_NO_FATAL_FAILURE(ReturnToTheRod());
    // Gives the coins time to sound; they are one for each landed fish.
    Run(0.5f);
    for (const char* name : {"~reel", "coin", "coin", "coin"}) want.push_back(name);
    EXPECT_EQ(Heard(), want);
    // The reel is the seventh sound played, at index 6 after the six above, and the voices count
    // from 1.
    const pf::VoiceId reel = static_cast<pf::VoiceId>(6 + 1);  // voices are numbered in play order
    EXPECT_NE(std::find(output.stopped.begin(), output.stopped.end(), reel), output.stopped.end())
        << "the reel still turns at the rod";
    EXPECT_TRUE(std::any_of(output.adjusted.begin(), output.adjusted.end(), [](const auto& a) { return a.pitch < 1.0f; }))
        << "the ambience does not deepen below the rod";
}

}  // namespace
}  // namespace deepline
