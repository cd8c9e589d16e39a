// The round cycle through the real panels: each click runs its step once however many rounds
// were played, the result panel waits for real time, and "Back" leaves nothing of the gameplay
// scene behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "flow_scene.h"
#include "platform/core/engine.h"
#include "platform/io/settings_store.h"

namespace deepline {
namespace {

using testing_support::FlowScene;
using Lines = std::vector<std::string>;

// Events are compared as a whole list, so a click handled twice, or a step raised out of order,
// fails the comparison just as a missing event does.
const Lines kRoundStart = {"GameStart_Start", "CanThrowHook", "GameStart_End"};

class FlowRoundTest : public FlowScene {
protected:
    // Ends a round and waits out the result panel's delay.
    void FinishRound() {
        EndRound();
        // The extra tenth of a second puts the last frames clearly past the deadline, since the
        // wait is made of 1/60 s steps.
        Run(gm->awardPanelDelay + 0.1f);
        ASSERT_TRUE(IsOpen("结算面板"));
    }
    // The journal's new entries since the last call.
    Lines Since() {
        // Copies what was added after the last call, then moves the mark to the end. The journal
        // must not be cleared between calls, or the mark would lie past its end.
        Lines fresh(journal.entries.begin() + static_cast<long>(seen_), journal.entries.end());
        seen_ = journal.entries.size();
        return fresh;
    }

private:
    size_t seen_ = 0;
};

TEST_F(FlowRoundTest, EveryClickRunsItsStepOnceOverSeveralRoundsAndVisits) {
    Boot();
    ASSERT_TRUE(IsOpen("主菜单"));
    // The journal is subscribed once, in Boot, so the second visit also shows that the same
    // manager goes on raising the events after a trip to the menu.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        Tap("Start");
        EXPECT_EQ(Since(), kRoundStart) << "one gameplay start per click on Start";
        EXPECT_FALSE(IsOpen("主菜单"));
        EXPECT_FALSE(IsOpen("加载中…")) << "the loading panel goes once the scene is in";
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            // A fatal assertion inside a helper leaves just the helper; this wrapper stops the
            // test too, before it taps a button that is not there.
            ASSERT_NO_FATAL_FAILURE(FinishRound());
            EXPECT_EQ(Shown("Gold"), "Gold: 0");
            Tap("Continue");
            EXPECT_EQ(Since(), kRoundStart) << "one round restart per click on Continue";
            EXPECT_FALSE(IsOpen("结算面板"));
        }
        // A fourth round ends here, because "Back" is tapped from the result panel, which the last
        // "Continue" closed.
        ASSERT_NO_FATAL_FAILURE(FinishRound());
        Tap("Back");
        EXPECT_EQ(Since(), Lines{}) << "Back starts nothing";
        EXPECT_TRUE(IsOpen("主菜单"));
        for (const char* panel : {"结算面板", "钓竿面板", "玩家金币"}) EXPECT_FALSE(IsOpen(panel)) << panel;
    }
}

TEST_F(FlowRoundTest, TheResultPanelOpensAfterTheDelayInRealTimeEvenWhenTheGameIsPaused) {
    Boot();
    Tap("Start");
    // The pause sets the time scale to 0, so a delay counted in scaled time would never run out.
    gm->PauseGame();
    ASSERT_EQ(engine.Clock().timeScale, 0.0f);
    EndRound();
    // Run overshoots by at most about one frame, 0.017 s, so stopping 0.1 s early is still before
    // the deadline, and 0.2 s more is surely past it.
    Run(gm->awardPanelDelay - 0.1f);
    EXPECT_FALSE(IsOpen("结算面板")) << "not before the delay";
    Run(0.2f);
    EXPECT_TRUE(IsOpen("结算面板"));
    EXPECT_EQ(Shown("Gold"), "Gold: 0");
}

TEST_F(FlowRoundTest, BackAndStartMakeANewHookPanelUnderTheNewHookAndReloadTheGoldTotal) {
    Boot();
    Tap("Start");
    // A handle turns empty when its panel is destroyed, so it can still be tested after the scene
    // has gone, where a raw pointer would dangle.
    pf::Handle<BasePanel> firstHookPanel(Panel("UI_FishHook"));
    ASSERT_TRUE(firstHookPanel);
    HookController* firstHook = engine.FindObjectOfType<HookController>();
    EXPECT_EQ(firstHookPanel->GetTransform().Parent(), firstHook->HookPoint());
    EXPECT_EQ(Shown("ALLGold"), "Gold: 0");

    ASSERT_NO_FATAL_FAILURE(FinishRound());
    log.Clear();
    Tap("Back");
    EXPECT_EQ(log.Count("Panel '探照灯面板' not found!"), 1) << "the light panel was never made";
    EXPECT_TRUE(IsOpen("主菜单")) << "the way back goes on past the missing panel";
    EXPECT_FALSE(firstHookPanel) << "the hook panel went with its scene";

    // Changed while the menu is up: the manager last loaded 0, so 77 can reach the label just by a
    // fresh read of the store.
    pf::SettingsStore::Current()->SetInt(GameManager::PlayerGoldKey, 77);
    Tap("Start");
    BasePanel* hookPanel = Panel("UI_FishHook");
    ASSERT_NE(hookPanel, nullptr);
    HookController* hook = engine.FindObjectOfType<HookController>();
    EXPECT_EQ(hookPanel->GetTransform().Parent(), hook->HookPoint());
    EXPECT_TRUE(hookPanel->IsOpen());
    EXPECT_EQ(Shown("FishCount"), "0/0");
    EXPECT_EQ(Shown("ALLGold"), "Gold: 77") << "the total is read again at every gameplay start";
}

}  // namespace
}  // namespace deepline
