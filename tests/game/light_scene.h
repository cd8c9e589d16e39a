#pragma once
// The hook scene with the light parts: a spotlight (a point light on the hook, inner radius 1,
// outer 4), the spotlight system, and a UI manager that knows the light-power panel's template.
// The hook is placed at a depth by hand (the rod tip is at the origin), and the hook is never
// thrown unless a test throws it, so nothing else moves it.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "Script/Lighting/SpotlightSystem.h"
#include "Script/UI/BasePanel.h"
#include "Script/UI/UIManager.h"
#include "hook_scene.h"
#include "platform/io/asset_library.h"
#include "platform/render/light2d.h"
#include "tests/assets_dir.h"

namespace deepline::testing_support {

class LightScene : public HookScene {
protected:
    LightScene() {
        pf::SceneObject* uiObject = engine.CreateObject("UIManager");
        uiObject->SetActive(false);
        ui = uiObject->AddBehaviour<UIManager>();
        ui->panelTemplates = {library.LoadTemplate("templates/panels/UI_LightPower.json")};
        uiObject->SetActive(true);

        lamp = engine.CreateObject("Spotlight", &hookObject->GetTransform())->AddBehaviour<pf::Light2D>();
        lamp->innerRadius = 1.0f;
        lamp->outerRadius = 4.0f;
        lamp->SetEnabled(false);

        spotlight = engine.CreateObject("SpotlightSystem")->AddBehaviour<SpotlightSystem>();
        spotlight->OnPowerChanged.Subscribe([this](float current, float maximum) { powerReports.emplace_back(current, maximum); });
        spotlight->OnSpotlightToggled.Subscribe([this](bool on) { toggles.push_back(on); });
        spotlight->OnRangeMultiplierChanged.Subscribe([this](float factor) { rangeReports.push_back(factor); });
    }

    void SetDepth(float depth) { hookObject->GetTransform().SetPosition(pf::Vec3(0.0f, -depth, 0.0f)); }
    // Frames with the pointer up, `seconds` of game time.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) Released();
    }
    // Initialized, events so far forgotten.
    void Start() {
        spotlight->Initialize();
        ForgetEvents();
    }
    void ForgetEvents() {
        powerReports.clear();
        toggles.clear();
        rangeReports.clear();
        log.Clear();
    }
    BasePanel* LightPowerPanel() const {
        BasePanel* panel = nullptr;
        ui->TryGetPanel("探照灯面板", panel);
        return panel;
    }

    pf::AssetLibrary library{kAssetsDir};
    UIManager* ui = nullptr;
    pf::Light2D* lamp = nullptr;
    SpotlightSystem* spotlight = nullptr;
    std::vector<std::pair<float, float>> powerReports;
    std::vector<bool> toggles;
    std::vector<float> rangeReports;
};

}  // namespace deepline::testing_support
