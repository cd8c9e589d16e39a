#pragma once
// The game's scene flow on the real start-up scene, main menu and panel templates, with the
// smallest gameplay scene the flow needs (a camera, a rod tip and a hook). Buttons are tapped
// through the pointer, as a player would, and texts are read as the screen shows them.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Script/GamePlay/GameManager.h"
#include "Script/UI/BasePanel.h"
#include "Script/UI/UIManager.h"
#include "game_test_support.h"
#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/io/asset_library.h"
#include "platform/io/asset_reader.h"
#include "platform/base/log.h"
#include "platform/ui/control_queries.h"
#include "tests/assets_dir.h"

namespace deepline::testing_support {

inline constexpr const char* kFlowGameplayScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "fields": {"isMain": true}}]},
  {"name": "Rod", "children": [{"name": "RodTip", "position": [0, 1]}]},
  {"name": "Hook", "position": [0, 1], "behaviours": [
    {"type": "HookData"},
    {"type": "HookController", "fields": {"hookData": {"ref": "Hook", "type": "HookData"},
                                          "hookPoint": {"ref": "Hook"}, "rodPoint": {"ref": "Rod/RodTip"}}}]}
]})";

// The same with the light: a lamp under the hook (whose spotlight switches on below 5 m), the
// darkness and the spotlight system.
inline constexpr const char* kFlowLitGameplayScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "fields": {"isMain": true}}]},
  {"name": "Rod", "children": [{"name": "RodTip", "position": [0, 1]}]},
  {"name": "Hook", "position": [0, 1], "behaviours": [
    {"type": "HookData", "fields": {"spotlightActivateDepth": 5}},
    {"type": "HookController", "fields": {"hookData": {"ref": "Hook", "type": "HookData"},
                                          "hookPoint": {"ref": "Hook"}, "rodPoint": {"ref": "Rod/RodTip"}}}],
   "children": [{"name": "Lamp", "behaviours": [{"type": "Light2D", "enabled": false, "fields": {"outerRadius": 3}}]}]},
  {"name": "Darkness", "behaviours": [{"type": "Light2D", "fields": {"lightType": "Global"}}, {"type": "DarknessManager"}]},
  {"name": "Spotlight", "behaviours": [{"type": "SpotlightSystem"}]}
]})";

// The same with a hooked-fish carrier on the hook, and more objects before the hook when given
// (enabled before it, so they hear the game's events first).
inline std::string FlowSceneWithCarrier(const std::string& beforeTheHook = "") {
    return R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "behaviours": [{"type": "Camera", "fields": {"isMain": true}}]},
  )" + beforeTheHook + R"(
  {"name": "Rod", "children": [{"name": "RodTip", "position": [0, 1]}]},
  {"name": "Hook", "position": [0, 1], "behaviours": [
    {"type": "HookData"},
    {"type": "HookController", "fields": {"hookData": {"ref": "Hook", "type": "HookData"},
                                          "hookPoint": {"ref": "Hook"}, "rodPoint": {"ref": "Rod/RodTip"}}},
    {"type": "HookFish"}]}
]})";
}

class FlowScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    FlowScene() {
        library.AttachTo(engine);
        UseGameplayScene(kFlowGameplayScene);
        store.Open();
    }

    // Code scenes are found before the library's files.
    void UseGameplayScene(const char* text) { UseScene("GamePlay", text); }
    void UseScene(const std::string& name, const std::string& text) {
        std::shared_ptr<pf::SceneDescription> scene = pf::ReadSceneText(text, "scenes/" + name + ".json", &library);
        ASSERT_TRUE(scene) << name << ": " << ::testing::PrintToString(log.Messages());
        engine.RegisterScene(name, [scene] { return *scene; });
    }

    // Starts in the start-up scene and runs until the main menu is up.
    void Boot() {
        ASSERT_TRUE(engine.LoadSceneNow("Boot"));
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        journal.Watch(gm->GameStart_Start, "GameStart_Start");
        journal.Watch(gm->CanThrowHook, "CanThrowHook");
        journal.Watch(gm->GameStart_End, "GameStart_End");
        Run(0.1f);
    }

    // Frames of real time with the pointer up.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            pf::Input().BeginFrame();
            engine.Frame(kFrame);
        }
    }

    // A tap at the centre of the button a player would hit, then a few frames for what follows.
    void Tap(const std::string& buttonName) {
        const std::optional<pf::Vec2> centre = pf::FindButtonScreenCenter(buttonName);
        ASSERT_TRUE(centre) << "no tappable button " << buttonName;
        pf::PointerInput& input = pf::Input();
        input.BeginFrame();
        input.SetMousePosition(*centre);
        input.SetMouseButton(0, true);
        input.SetMouseButton(0, false);
        engine.Frame(kFrame);
        Run(0.1f);
    }

    BasePanel* Panel(const std::string& panelName) const {
        BasePanel* panel = nullptr;
        if (UIManager::HasInstance()) UIManager::Instance()->TryGetPanel(panelName, panel);
        return panel;
    }
    bool IsOpen(const std::string& panelName) const {
        const BasePanel* panel = Panel(panelName);
        return panel && panel->IsOpen();
    }
    static std::optional<std::string> Shown(const std::string& textName) { return pf::ReadControlText(textName); }

    // The hook is back at the rod: the round ends and the result panel is due.
    void EndRound() { gm->OnHookReachTop(); }

    ScopedStore store;
    EventJournal journal;
    pf::LogCapture log;
    pf::AssetLibrary library{kAssetsDir};
    pf::Engine engine;
    GameManager* gm = nullptr;
};

}  // namespace deepline::testing_support
