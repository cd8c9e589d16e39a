// The game's panel template files: each loads, makes a panel, and holds every control the game
// reaches by name, with no warning on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Script/UI/BasePanel.h"
#include "Script/UI/UIManager.h"
#include "platform/core/engine.h"
#include "platform/io/asset_library.h"
#include "platform/io/asset_reader.h"
#include "platform/base/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_rect.h"
#include "platform/ui/control_queries.h"
#include "platform/ui/visibility_group.h"
#include "tests/assets_dir.h"

namespace deepline {
namespace {

// Reads the real template files through a start-up scene and checks the panels they produce
// against the table kPanels. StartSceneText turns the table into scene text, the fixture reads
// that text with the asset library and loads it, and the scene brings its own UIManager. One frame
// then makes the roots before a test asks for panels. The log is recorded throughout and never
// cleared, so a warning from reading, loading or look-up makes the first test fail.
struct PanelFile {
    std::string templateName;
    std::string panelName;
    std::vector<std::string> buttons;
    std::vector<std::string> textLabels;  // reached with GetText: must be text labels
    std::vector<std::string> anyTexts;    // reached with SetText: either kind
};

// This table drives both the scene text and the checks, so a new row is loaded and tested without
// further code. Empty lists mean that only the panel itself is checked.
const std::vector<PanelFile> kPanels = {
    {"MainMenu", "主菜单", {"Start", "Quit"}, {}, {}},
    {"Loading", "加载中…", {}, {}, {}},
    {"UI_FishingRod", "钓竿面板", {}, {"RodLength", "HookSpeed", "FishInstanceSpeed", "HookFishLimit"}, {}},
    {"UI_FishHook", "UI_FishHook", {}, {"FishCount"}, {}},
    {"UI_PlayerGold", "玩家金币", {}, {"ALLGold"}, {}},
    {"UI_Award", "结算面板", {"Continue", "Back"}, {}, {"Gold"}},
    {"UI_LightPower", "探照灯面板", {}, {}, {"Power"}},
    {"UI_Pause", "暂停面板", {"Resume", "Back", "SaveReplay"}, {"PauseTitle"}, {}},
};

// The manager's templates listed by asset path, as the start-up scene lists them.
std::string StartSceneText() {
    std::string list;
    // The separator is left out while the list is still empty, giving
    // "templates/panels/MainMenu.json", "templates/panels/Loading.json" and so on, with no leading
    // comma.
    for (const PanelFile& file : kPanels)
        list += (list.empty() ? "" : ", ") + std::string("\"templates/panels/") + file.templateName + ".json\"";
    // The tail closes, in order, the template array, the fields, the behaviour, the behaviour
    // array, the object, the object array and the document.
    return R"({"objects": [{"name": "UIManager", "behaviours": [{"type": "UIManager", "fields": {"panelTemplates": [)" +
           list + "]}}]}]}";
}

class PanelTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        // The library is passed along so that the asset paths in the text can become templates.
        std::shared_ptr<pf::SceneDescription> start = pf::ReadSceneText(StartSceneText(), "scenes/Start.json", &library);
        ASSERT_TRUE(start) << ::testing::PrintToString(log.Messages());
        // The lambda holds a share of the description, which therefore outlives SetUp, and hands
        // out a copy for each call.
        engine.RegisterScene("Start", [start] { return *start; });
        ASSERT_TRUE(engine.LoadSceneNow("Start"));
        // The scene created the manager, so there is no pointer from AddBehaviour to keep.
        manager = UIManager::Instance();
        engine.Frame(0.0f);
    }

    pf::Engine engine;
    pf::LogCapture log;
    pf::AssetLibrary library{kAssetsDir};
    UIManager* manager = nullptr;
};

TEST_F(PanelTemplates, EachFileMakesAPanelWithEveryNamedControl) {
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(manager->panelTemplates.size(), kPanels.size());
    for (size_t i = 0; i < kPanels.size(); ++i) {
        ASSERT_TRUE(manager->panelTemplates[i]) << kPanels[i].templateName;
        EXPECT_EQ(manager->panelTemplates[i]->root.name, kPanels[i].templateName)
            << "the registry keys a template by its root's name";
    }

    for (const PanelFile& file : kPanels) {
        // Names the template in failures from the checks below, which would otherwise look alike
        // for every row.
        SCOPED_TRACE(file.templateName);
        BasePanel* panel = manager->GetOrCreatePanel(file.templateName, file.panelName, UIManager::UIRoot_Scene);
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->IsOpen()) << "panels start closed; the game opens them";
        // Each panel is its own canvas, reachable by the pointer.
        const pf::SceneObject& root = panel->Owner();
        EXPECT_NE(root.GetBehaviour<pf::LayoutRect>(), nullptr);
        EXPECT_NE(root.GetBehaviour<pf::UiCanvas>(), nullptr);
        EXPECT_NE(root.GetBehaviour<pf::PointerHitTester>(), nullptr);
        EXPECT_NE(root.GetBehaviour<pf::VisibilityGroup>(), nullptr);
        for (const std::string& name : file.buttons) EXPECT_NE(panel->GetButton(name), nullptr) << name;
        for (const std::string& name : file.textLabels) EXPECT_NE(panel->GetText(name), nullptr) << name;
        for (const std::string& name : file.anyTexts) EXPECT_NE(panel->GetTextComponent(name), nullptr) << name;
    }
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.Messages());
}

TEST_F(PanelTemplates, AnOpenResultPanelShowsItsGoldAndCanBeTappedBetweenTheHudAndAClosedLoadingScreen) {
    // The template name doubles as the panel name here; any distinct name would do for the
    // registry.
    for (const char* hud : {"UI_FishingRod", "UI_PlayerGold"})
        manager->GetOrCreatePanel(hud, hud, UIManager::UIRoot_Scene)->Open();
    // The loading panel sits under the toast root and is never opened, so it must not keep the
    // buttons below it from being tapped.
    manager->GetOrCreatePanel("Loading", "加载中…", UIManager::UIRoot_Toast);
    BasePanel* award = manager->GetOrCreatePanel("UI_Award", "结算面板", UIManager::UIRoot_Scene);
    EXPECT_FALSE(pf::FindButtonScreenCenter("Continue")) << "a closed panel cannot be tapped";

    award->SetText("Gold", "Gold: 35");
    award->Open();
    // Sixty steps of 1/60 add up to one second of game time.
    for (int frame = 0; frame < 60; ++frame) engine.Frame(1.0f / 60.0f);  // the gold counts up first
    EXPECT_EQ(pf::ReadControlText("Gold"), "Gold: 35");
    EXPECT_TRUE(pf::FindButtonScreenCenter("Continue"));
    EXPECT_TRUE(pf::FindButtonScreenCenter("Back"));
}

}  // namespace
}  // namespace deepline
