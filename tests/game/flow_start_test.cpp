// The gameplay start: the HUD filled and bound to the hook, and how far the start goes when a
// panel template is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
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

class FlowStartTest : public FlowScene {
protected:
    // The total is stored before "Start" is tapped, because the gameplay start is what loads it.
    // The hook is looked up last, since it exists once the gameplay scene is in.
    void StartWithGold(int32_t total) {
        pf::SettingsStore::Current()->SetInt(GameManager::PlayerGoldKey, total);
        ASSERT_NO_FATAL_FAILURE(Boot());
        ASSERT_NO_FATAL_FAILURE(Tap("Start"));
        hook = engine.FindObjectOfType<HookController>();
        ASSERT_NE(hook, nullptr);
    }
    // The real start-up scene with one panel template left out of the UI manager's list.
    void UseBootWithout(const std::string& templateName) {
        // The scene file is read and changed in memory, then registered under the same name, which
        // is found before the library's file. This must happen before Boot loads the scene.
        std::ifstream file(kAssetsDir / "scenes/Boot.json");
        nlohmann::json boot = nlohmann::json::parse(file);
        bool removed = false;
        // Indexing an object without the key adds a null entry, and null iterates as an empty
        // list, so objects without behaviours pass through the loop.
        for (auto& object : boot["objects"])
            for (auto& behaviour : object["behaviours"]) {
                if (behaviour["type"] != "UIManager") continue;
                auto& list = behaviour["fields"]["panelTemplates"];
                const auto before = list.size();
                list.erase(std::remove(list.begin(), list.end(), "templates/panels/" + templateName + ".json"), list.end());
                removed = list.size() < before;
            }
        // Without this check a misspelt name would leave the list complete, and the test would
        // then run against an ordinary start.
        ASSERT_TRUE(removed) << templateName << " is not in the start-up scene's list";
        UseScene("Boot", boot.dump());
    }

    HookController* hook = nullptr;
};

TEST_F(FlowStartTest, TheHudShowsTheHookAndTheStoredTotalAndFollowsTheHook) {
    StartWithGold(120);
    const std::vector<std::pair<const char*, const char*>> shown = {
        {"RodLength", "0M"},        {"HookSpeed", "Speed: 0.0"}, {"FishInstanceSpeed", "Fish: 0.0/s"},
        {"FishCount", "0/0"},       {"ALLGold", "Gold: 120"},
    };
    for (const auto& [name, text] : shown) EXPECT_EQ(Shown(name), text) << name;
    EXPECT_EQ(Shown("HookFishLimit"), std::nullopt) << "the limit label is never shown";

    // The hook reports its speed and its depth apart; the HUD follows each through its binding.
    hook->AddExtraSpeedBonus(2.5f);
    // Read with no frame in between, so the label has to change during the call that adds the
    // bonus.
    EXPECT_EQ(Shown("HookSpeed"), "Speed: 2.5");
    // The rod tip is at height 1, so the hook is 1 + 2.3 = 3.3 deep and the label shows 3 whole
    // metres.
    hook->GetTransform().SetPosition(pf::Vec3(0.0f, -2.3f, 0.0f));
    Run(0.05f);
    EXPECT_EQ(Shown("RodLength"), "3M");
}

TEST_F(FlowStartTest, TheMenuQuitsAndAGameplaySceneWithoutDarknessOnlyWarns) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    log.Clear();
    ASSERT_NO_FATAL_FAILURE(Tap("Start"));
    EXPECT_TRUE(log.Has(pf::LogLevel::Warning, "[GameManager] 场景中未找到 DarknessManager，请手动添加"));
    EXPECT_EQ(journal.entries, (Lines{"GameStart_Start", "CanThrowHook", "GameStart_End"})) << "the start goes on";

    EndRound();
    Run(gm->awardPanelDelay + 0.1f);
    ASSERT_NO_FATAL_FAILURE(Tap("Back"));
    // Checked before the tap on "Quit", so that the request seen afterwards can come from that tap
    // alone.
    EXPECT_FALSE(engine.QuitRequested());
    ASSERT_NO_FATAL_FAILURE(Tap("Quit"));
    EXPECT_TRUE(engine.QuitRequested()) << "the menu found again after Back still quits";
}

// One template left out, and how far the start gets without it.
struct MissingTemplate {
    const char* name;
    Lines events;  // what the gameplay start raised
    std::vector<const char*> openPanels;
    // The store holds 35 in each case, so 0 here means that the start stopped before it read the
    // total.
    int32_t goldLoaded;
};

class FlowMissingTemplateTest : public FlowStartTest, public testing::WithParamInterface<MissingTemplate> {};

TEST_P(FlowMissingTemplateTest, StopsTheStartWhereThePanelIsNeeded) {
    const MissingTemplate& c = GetParam();
    UseBootWithout(c.name);
    // The hook is still found when the start stops early, since it comes with the scene and not
    // with the panels.
    StartWithGold(35);
    EXPECT_EQ(journal.entries, c.events);
    // A count of one also shows that the missing panel is not asked for again and again.
    EXPECT_EQ(log.Count("Panel template '" + std::string(c.name) + "' not found!"), 1);
    for (const char* panel : c.openPanels) EXPECT_TRUE(IsOpen(panel)) << panel;
    EXPECT_EQ(GameManagerTestAccess::PlayerGold(*gm), c.goldLoaded);
}

// The cases follow the order in which the start needs the panels: without the rod panel nothing
// opens, without the hook panel the rod panel is already up, and without the gold panel the start
// runs to its end. The template names also become test names, so they must keep to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    HudTemplates, FlowMissingTemplateTest,
    testing::Values(MissingTemplate{"UI_FishingRod", {"GameStart_Start"}, {}, 0},
                    MissingTemplate{"UI_FishHook", {"GameStart_Start"}, {"钓竿面板"}, 0},
                    // Without the gold panel the total is still loaded and the round can start.
                    MissingTemplate{"UI_PlayerGold", {"GameStart_Start", "CanThrowHook", "GameStart_End"},
                                    {"钓竿面板", "UI_FishHook"}, 35}),
    [](const testing::TestParamInfo<MissingTemplate>& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace deepline
