/*
 * Builds scenes from JSON text and checks what the reader makes of them. A good scene goes through
 * ReadSceneText and then the engine, and its values and references are read back from the loaded
 * behaviours. A number outside its field's range makes the reader return null and log the reason.
 */
#include <gtest/gtest.h>

#include <string>

#include "Script/GamePlay/GameManager.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "platform/core/engine.h"
#include "platform/io/asset_reader.h"
#include "platform/base/log.h"
#include "owner_stand_in.h"

namespace deepline {
namespace {

// The ref is a path from a root object down to the one that carries the HookData, here the hook's
// own object. A child's position is relative to its parent, so the hook is authored at (1, 4 - 1)
// = (1, 3).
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
    // Hands back this scene for whatever name is asked, so the name passed to LoadSceneNow does
    // not have to match a file.
    engine.SetSceneSource([scene](const std::string&) { return scene; });
    ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));

    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->awardPanelDelay, 2.5f);
    EXPECT_EQ(gm->mainMenuScene, "Menu");
    // The JSON does not give this field, so it checks that a field left out still has a usable
    // value after loading.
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
    // The hook was authored one unit below the rod, at y = 3, yet its point must now be at the
    // rod's y = 4.
    EXPECT_EQ(hook->HookPoint()->Position(), pf::Vec3(1.0f, 4.0f, 0.0f));
}

// Counts that make objects, points or particles have a ceiling: past it the file is refused
// naming the field and the range, instead of a round that never ends or runs out of memory.
TEST(HookSceneFile, AuthoredCountsPastTheirCeilingAreRefused) {
    struct Case {
        const char* behaviour;
        const char* field;
        // Kept as text because it is pasted into the JSON without quotes, where it becomes a
        // number.
        const char* value;
        const char* range;
    };
    // burstCount and columns fall below the low end of their ranges; the other rows go past the
    // high end.
    const Case cases[] = {
        {"FishManager", "defaultPoolSize", "100000", "(0 to 1000)"},
        {"FishManager", "maxActiveFishCount", "100000000", "(0 to 5000)"},
        {"FishManager", "weightRare", "2147483647", "(0 to 1000000)"},
        {"Renderer_FishWire", "segmentCount", "100000000", "(0 to 256)"},
        {"ParticleEffect", "maxParticles", "100000000", "(0 to 4096)"},
        {"ParticleEffect", "burstCount", "-1", "(0 to 4096)"},
        {"HookData", "hookFishLimit", "1000001", "(0 to 1000)"},
        {"CatchLogPanel", "columns", "0", "(1 to 12)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A new capture for each pass, so that the last line read below belongs to this case.
        pf::LogCapture log;
        const std::string text = std::string(R"({"objects": [{"name": "A", "behaviours": [{"type": ")") + c.behaviour +
                                 R"(", "fields": {")" + c.field + R"(": )" + c.value + "}}]}]}";
        EXPECT_EQ(pf::ReadSceneText(text, "scenes/Edited.json", nullptr), nullptr);
        // Has to stop the test here, since back() on an empty vector is undefined.
        ASSERT_FALSE(log.lines.empty());
        const std::string& message = log.lines.back().message;
        // For the first case the message must contain "FishManager.defaultPoolSize: number out of
        // range (0 to 1000)".
        EXPECT_NE(message.find(std::string(c.behaviour) + "." + c.field + ": number out of range " + c.range),
                  std::string::npos)
            << message;
    }
}

}  // namespace
}  // namespace deepline
