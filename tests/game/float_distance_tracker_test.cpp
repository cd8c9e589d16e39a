// The float distance tracker on a small hook scene: the account over returns, the layers it puts
// on the hook, and what survives a scene load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Script/Fish/Fish.h"
#include "Script/Fish/FloatDistanceTracker.h"
#include "Script/Fish/Modules/FishFloatBonusModule.h"
#include "flow_scene.h"
#include "hook_scene.h"
#include "platform/core/scene.h"

namespace deepline {
namespace {

using testing_support::HookScene;
using State = HookController::HookState;

const std::string kGainOneOfOne = "[FloatDistanceTracker] 获得 1 层容量奖励（累计 1 层）！";
const std::string kGainOneOfTwo = "[FloatDistanceTracker] 获得 1 层容量奖励（累计 2 层）！";

// Plays rounds mostly by calling the game manager's hook events directly, so the depth of a return
// can be chosen freely without simulating the dive. The tracker's log lines are checked along with
// its totals, since they show the order of its steps.
class FloatDistanceTrackerTest : public HookScene {
protected:
    FloatDistanceTracker* Activate() {
        // Activation goes through the float bonus module, the same entry a float fish uses.
        // Calling this again returns the tracker that already exists.
        FishFloatBonusModule::ActivateFloatDistanceTracker();
        return FloatDistanceTracker::Instance();
    }
    // A round whose return starts at that depth, reported through the game manager as the hook
    // does, and ended as the rod ends it: the limit bonuses cleared.
    void ReturnFrom(float depth) {
        // The dive has to be announced first: it is there that the tracker binds to a hook if it
        // has none and puts earned layers on.
        gm->OnHookStartDive();
        // Depth runs downwards, so it is the negated height. The hook must be in place before the
        // return is announced, because the tracker notes the depth at that moment.
        hookObject->GetTransform().SetPosition(pf::Vec3(0.0f, -depth, 0.0f));
        gm->OnHookStartReturn();
        hookObject->GetTransform().SetPosition(pf::Vec3(0.0f));
        gm->OnHookReachSurface();
        // Without this the layers put on at the surface would stay on the hook into the next
        // round, and the next dive would find them there instead of putting them on again.
        hook->ClearExtraHookFishLimitBonuses();
    }
    std::vector<std::string> TrackerLines() const {
        std::vector<std::string> lines;
        // Searching backwards from position 0 can match at the very start only, so a message that
        // merely mentions the tag further on is left out.
        for (const std::string& m : log.Messages())
            if (m.rfind("[FloatDistanceTracker]", 0) == 0) lines.push_back(m);
        return lines;
    }
};

TEST_F(FloatDistanceTrackerTest, ReturnsAddUpAndEveryHundredMetresEarnsALayer) {
    FloatDistanceTracker* tracker = Activate();
    ASSERT_NE(tracker, nullptr);
    EXPECT_TRUE(tracker->IsActive());
    EXPECT_TRUE(tracker->Owner().Persistent());
    EXPECT_TRUE(tracker->Owner().NotSaved());
    EXPECT_EQ(tracker->Owner().Name(), "FloatDistanceTracker");

    ReturnFrom(60.0f);
    EXPECT_EQ(tracker->TotalAccumulatedDistance(), 60.0f);
    EXPECT_EQ(tracker->TotalBonusCount(), 0);
    ReturnFrom(70.0f);
    EXPECT_EQ(tracker->TotalAccumulatedDistance(), 130.0f);
    EXPECT_EQ(tracker->TotalBonusCount(), 1);
    // 130 m is one full layer of 100 m with 30 m left over, which is 0.3 of the next.
    EXPECT_FLOAT_EQ(tracker->ProgressToNextBonus(), 0.3f);
    ReturnFrom(80.0f);
    EXPECT_EQ(tracker->TotalAccumulatedDistance(), 210.0f);
    EXPECT_EQ(tracker->TotalBonusCount(), 2);

    EXPECT_EQ(LogCount(kGainOneOfOne), 1);
    EXPECT_EQ(LogCount(kGainOneOfTwo), 1);
    // The order matters: the distance is added first, then the gain is logged, then the layer goes
    // on the hook, raising the limit from 5 to 6. After the third return the second layer is
    // earned but no line about putting it on follows.
    const std::vector<std::string> expected = {
        "[FloatDistanceTracker] 激活！累计距离: 0.0m, 已获奖励: 0",
        "[FloatDistanceTracker] 已绑定 GameManager 事件。",
        "[FloatDistanceTracker] 返回开始，当前深度: 60.0m",
        "[FloatDistanceTracker] 返回完成 +60.0m，累计: 60.0m",
        "[FloatDistanceTracker] 返回开始，当前深度: 70.0m",
        "[FloatDistanceTracker] 返回完成 +70.0m，累计: 130.0m",
        kGainOneOfOne,
        "[FloatDistanceTracker] 已为鱼钩重新应用 1 层容量奖励，当前上限: 6",
        // The next dive puts the layer on again; its surface adds none while it is on.
        "[FloatDistanceTracker] 已为鱼钩重新应用 1 层容量奖励，当前上限: 6",
        "[FloatDistanceTracker] 返回开始，当前深度: 80.0m",
        "[FloatDistanceTracker] 返回完成 +80.0m，累计: 210.0m",
        kGainOneOfTwo,
    };
    EXPECT_EQ(TrackerLines(), expected);
}

TEST_F(FloatDistanceTrackerTest, ASingleLongReturnEarnsSeveralLayersAtOnce) {
    FloatDistanceTracker* tracker = Activate();
    ReturnFrom(250.0f);
    EXPECT_EQ(tracker->TotalBonusCount(), 2);
    // One line covers both layers of the 250 m, and the remaining 50 m count as half of the next.
    EXPECT_EQ(LogCount("[FloatDistanceTracker] 获得 2 层容量奖励（累计 2 层）！"), 1);
    EXPECT_FLOAT_EQ(tracker->ProgressToNextBonus(), 0.5f);
}

TEST_F(FloatDistanceTrackerTest, NothingIsCountedBeforeActivationAndASecondFloatFishChangesNothing) {
    // If these 90 m were counted, the total below would be 210 m with two layers instead of 120 m
    // with one.
    ReturnFrom(90.0f);  // no tracker yet
    FloatDistanceTracker* tracker = Activate();
    ReturnFrom(120.0f);
    const std::vector<std::string> before = log.Messages();

    FloatDistanceTracker* again = Activate();
    EXPECT_EQ(again, tracker);
    // Comparing the whole log also shows that the events are not bound a second time, which would
    // write another line.
    EXPECT_EQ(log.Messages(), before) << "a later activation logs nothing";
    EXPECT_EQ(tracker->TotalAccumulatedDistance(), 120.0f);
    EXPECT_EQ(tracker->TotalBonusCount(), 1);
    EXPECT_EQ(engine.FindObjectsOfType<FloatDistanceTracker>().size(), 1u);

    // A second tracker made by hand gives way to the first.
    pf::SceneObject* extra = engine.CreateObject("Extra");
    extra->AddBehaviour<FloatDistanceTracker>();
    EXPECT_EQ(FloatDistanceTracker::Instance(), tracker);
    // The count is back at one right after the extra tracker was added, without a frame in
    // between.
    EXPECT_EQ(engine.FindObjectsOfType<FloatDistanceTracker>().size(), 1u);
}

TEST_F(FloatDistanceTrackerTest, WithoutAHookControllerTheTrackerWarnsAndBindsAtTheNextDive) {
    // An inactive hook is not found by the search, which leaves the tracker active but unbound.
    hookObject->SetActive(false);
    FloatDistanceTracker* tracker = Activate();
    EXPECT_TRUE(log.Has(pf::LogLevel::Warning, "[FloatDistanceTracker] 场景中未找到 HookController，追踪功能等待可用时再绑定。"));
    gm->OnHookStartReturn();
    gm->OnHookReachSurface();
    EXPECT_EQ(tracker->TotalAccumulatedDistance(), 0.0f) << "unbound: no return is measured";

    hookObject->SetActive(true);
    // The dive announced inside ReturnFrom is what binds the tracker, in time for the return that
    // follows it. The total is exactly 150 m, so nothing of the unbound round was made up for.
    ReturnFrom(150.0f);
    EXPECT_EQ(tracker->TotalAccumulatedDistance(), 150.0f);
}

// The layers go on when the dive starts, once, and come off with the other limit bonuses at the rod.
TEST_F(FloatDistanceTrackerTest, EarnedLayersAreOnTheHookForTheWholeNextDiveAndOffAtTheRod) {
    data->hookFishLimit = 5;
    data->diveSpeed = 50.0f;
    data->returnSpeed = 100.0f;
    data->lineLength = 150.0f;
    FloatDistanceTracker* tracker = Activate();

    // A first round to the end of the line: 150 m earn one layer at the surface.
    AllowThrow();
    // A result above zero means that the state was reached; the assertion stops the test if the
    // hook never gets there.
    ASSERT_GT(FramesUntilState(State::Bottom, testing_support::ScreenAt(0.0f)), 0);
    ASSERT_GT(FramesUntilState(State::Idle, std::nullopt), 0);
    EXPECT_EQ(tracker->TotalBonusCount(), 1);
    EXPECT_EQ(hook->CurrentHookFishLimit(), 5) << "cleared at the rod";

    // The next dive carries the layer from its first frame to the rod, as one entry.
    AllowThrow();
    Held();
    ASSERT_EQ(hook->CurrentState(), State::Diving);
    // The base limit of 5 plus the one layer earned so far.
    EXPECT_EQ(hook->CurrentHookFishLimit(), 6);
    std::vector<int> limits;
    // Reads the limit while the surface event is being raised, before the rod clears the bonuses
    // and the value is gone.
    gm->HookReachSurface.Subscribe([&] { limits.push_back(hook->CurrentHookFishLimit()); });
    ASSERT_GT(FramesUntilState(State::Bottom, testing_support::ScreenAt(0.0f)), 0);
    EXPECT_EQ(hook->CurrentHookFishLimit(), 6);
    ASSERT_GT(FramesUntilState(State::Idle, std::nullopt), 0);
    // Two returns of 150 m make 300 m, so the second round earns two layers at once: the 50 m left
    // over from the first round complete one of them.
    EXPECT_EQ(tracker->TotalBonusCount(), 3);
    EXPECT_EQ(limits, std::vector<int>{6}) << "the surface puts nothing more on while the dive's layers are on";
    EXPECT_EQ(hook->CurrentHookFishLimit(), 5);
    EXPECT_EQ(LogCount("[FloatDistanceTracker] 已为鱼钩重新应用 1 层容量奖励，当前上限: 6"), 2)
        << "at the first surface and at the second dive";

    AllowThrow();
    Held();
    // All three layers are on from the start of this dive: 5 + 3 = 8. The two earned at the last
    // surface had to wait for it, because that dive's layer was still on the hook.
    EXPECT_EQ(hook->CurrentHookFishLimit(), 8);
}

TEST_F(FloatDistanceTrackerTest, TheAccountSurvivesASceneLoadAndBindsToTheNextScenesHook) {
    data->hookFishLimit = 5;
    FloatDistanceTracker* tracker = Activate();
    ReturnFrom(130.0f);
    // The handle turns null when the hook is destroyed, which is how the test sees that the old
    // scene is really gone.
    const pf::Handle<HookController> oldHook = hook;
    engine.RegisterScene("Elsewhere", [] { return pf::SceneDescription{}; });
    engine.LoadScene("Elsewhere");
    // Runs the scene change that LoadScene asked for; the checks below need it finished.
    Released();
    ASSERT_EQ(oldHook.Get(), nullptr) << "the old hook went with its scene";
    EXPECT_EQ(FloatDistanceTracker::Instance(), tracker);
    EXPECT_EQ(tracker->TotalAccumulatedDistance(), 130.0f);
    EXPECT_EQ(tracker->TotalBonusCount(), 1);

    pf::SceneObject* rod2 = engine.CreateObject("Rod");
    pf::SceneObject* hook2 = engine.CreateObject("Hook");
    // The second hook stays inactive until its data and rod point are assigned, so the controller
    // does not start without them.
    hook2->SetActive(false);
    auto* data2 = hook2->AddBehaviour<HookData>();
    // A limit different from the first hook's 5 makes the final check tell them apart: 3 + 1 = 4
    // comes from the new hook, 5 + 1 = 6 would come from the old data.
    data2->hookFishLimit = 3;
    auto* controller2 = hook2->AddBehaviour<HookController>();
    controller2->hookData = data2;
    controller2->rodPoint = rod2;
    hook2->SetActive(true);
    // No activation is repeated here. The announced dive alone makes the tracker find the new hook
    // and put its layer on.
    gm->OnHookStartDive();
    EXPECT_EQ(controller2->CurrentHookFishLimit(), 4);
}

using FloatDistanceTrackerFlowTest = testing_support::FlowScene;

TEST_F(FloatDistanceTrackerFlowTest, AfterBackAndStartTheLayersGoOnTheNewGameplaySceneHook) {
    Boot();
    Tap("Start");
    const pf::Handle<HookController> first = engine.FindObjectOfType<HookController>();
    ASSERT_TRUE(first);
    FishFloatBonusModule::ActivateFloatDistanceTracker();
    FloatDistanceTracker* tracker = FloatDistanceTracker::Instance();
    pf::Transform& hook = first->HookPoint()->Owner().GetTransform();
    // One layer and a little more below the rod tip, whatever distance a layer the boot scene sets.
    hook.SetPosition(pf::Vec3(0.0f, 1.0f - tracker->DistancePerBonus() - 30.0f, 0.0f));
    // The tracker was bound when it was activated, so the return can be announced without a dive
    // before it. With 100 m a layer the hook would start at 1 - 100 - 30 = -129 and rise 130 m to
    // the tip at 1.
    gm->OnHookStartReturn();
    hook.SetPosition(pf::Vec3(0.0f, 1.0f, 0.0f));
    gm->OnHookReachSurface();
    EndRound();
    Run(2.0f);
    ASSERT_EQ(tracker->TotalBonusCount(), 1);

    Tap("Back");
    Tap("Start");
    HookController* second = engine.FindObjectOfType<HookController>();
    ASSERT_NE(second, nullptr);
    // Makes sure that the limit checked below belongs to a newly made hook and not to the first
    // one kept alive.
    EXPECT_FALSE(first) << "the first gameplay scene's hook is gone";
    EXPECT_EQ(FloatDistanceTracker::Instance(), tracker);
    // The base limit comes from the loaded scene, so it is read before the dive and the check is
    // made against the difference of one layer.
    const int base = second->CurrentHookFishLimit();
    gm->OnHookStartDive();
    EXPECT_EQ(second->CurrentHookFishLimit(), base + 1);
}

}  // namespace
}  // namespace deepline
