#include <gtest/gtest.h>

#include "Script/GamePlay/GameManager.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "platform/core/engine.h"
#include "platform/io/asset_reader.h"
#include "platform/base/log.h"
#include "owner_stand_in.h"

namespace deepline {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "GameManager", "behaviours": [
     {"type": "GameManager", "fields": {"awardPanelDelay": 2.5, "mainMenuScene": "Menu"}}]},
  {"name": "Rod", "position": [1, 4], "children": [
     {"name": "Hook", "position": [0, -1], "behaviours": [
        {"type": "HookData", "fields": {"diveSpeed": 40, "hookFishLimit": 7, "spotlightCurrentPower": 30}},
        {"type": "HookController", "fields": {
           "hookData": {"ref": "Rod/Hook"}, "bottomHoldDuration": 3, "horizontalDeadZone": 1.25}}]}]}
]})";

TEST(HookSceneFile, AScenePlacesTheManagerAndTheHookWithTheirTuning) {
    pf::LogCapture log;
    pf::Engine engine;
    auto scene = pf::ReadSceneText(kScene, "scenes/GamePlay.json", nullptr);
    ASSERT_TRUE(scene) << (log.lines.empty() ? "" : log.lines.back().message);
    engine.SetSceneSource([scene](const std::string&) { return scene; });
    ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));

    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->awardPanelDelay, 2.5f);
    EXPECT_EQ(gm->mainMenuScene, "Menu");
    EXPECT_EQ(gm->gameplayScene, "GamePlay");

    auto* hook = engine.FindObjectOfType<HookController>();
    ASSERT_NE(hook, nullptr);
    ASSERT_NE(hook->Data(), nullptr);
    EXPECT_EQ(hook->Data()->diveSpeed, 40.0f);
    EXPECT_EQ(hook->Data()->hookFishLimit, 7);
    EXPECT_EQ(hook->Data()->SpotlightCurrentPower(), 30.0f);
    EXPECT_EQ(hook->bottomHoldDuration, 3.0f);
    EXPECT_EQ(hook->horizontalDeadZone, 1.25f);
    EXPECT_EQ(hook->RodPoint()->Position(), pf::Vec3(1.0f, 4.0f, 0.0f));

    // The manager came first in the scene, so the hook hears its throw permission.
    pf::OwnerStandIn<GameManager>::Raise(gm->CanThrowHook);
    EXPECT_EQ(hook->HookPoint()->Position(), pf::Vec3(1.0f, 4.0f, 0.0f));
}

}  // namespace
}  // namespace deepline
