// The game manager's light steps: the darkness manager and the spotlight are found when the
// gameplay scene is in, the spotlight is readied there and reset by "Continue", and "Back" hides
// the light-power panel with the other game panels.
#include <gtest/gtest.h>

#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Lighting/SpotlightSystem.h"
#include "flow_scene.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/render/light2d.h"

namespace deepline {
namespace {

class FlowLight : public testing_support::FlowScene {
protected:
    FlowLight() { UseGameplayScene(testing_support::kFlowLitGameplayScene); }

    HookData* Data() const {
        const HookController* hook = pf::Engine::Current().FindObjectOfType<HookController>();
        return hook ? hook->Data() : nullptr;
    }
    void SetDepth(float depth) {
        pf::Engine::Current().FindRoot("Hook")->GetTransform().SetPosition(pf::Vec3(0.0f, 1.0f - depth, 0.0f));
    }
};

TEST_F(FlowLight, TheSpotlightIsReadiedAtTheStartResetByContinueAndItsPanelHiddenByBack) {
    Boot();
    Tap("Start");
    EXPECT_FALSE(log.Has(pf::LogLevel::Warning, "[GameManager] 场景中未找到 DarknessManager，请手动添加"));
    EXPECT_EQ(log.Count("[SpotlightSystem] 探照灯 关闭"), 1) << "Initialize resets the light for the first round";
    EXPECT_FALSE(log.Has(pf::LogLevel::Error, "[SpotlightSystem] 未找到 Spotlight GlowSource 组件"))
        << "the lamp under the hook point is found";

    SetDepth(6.0f);
    Run(2.0f);
    ASSERT_TRUE(Data()->spotlightActive);
    ASSERT_TRUE(IsOpen("探照灯面板"));
    ASSERT_LT(Data()->SpotlightCurrentPower(), 97.0f);

    EndRound();
    Run(gm->awardPanelDelay + 0.1f);
    Tap("Continue");
    EXPECT_EQ(Data()->SpotlightCurrentPower(), 100.0f) << "the next round starts with full power";
    EXPECT_FALSE(Data()->spotlightActive);
    EXPECT_FALSE(IsOpen("探照灯面板"));

    SetDepth(6.0f);  // Continue brought the hook back to the rod
    Run(0.5f);
    ASSERT_TRUE(IsOpen("探照灯面板")) << "deep again, the light comes back on";
    EndRound();
    Run(gm->awardPanelDelay + 0.1f);
    log.Clear();
    Tap("Back");
    EXPECT_FALSE(log.Has(pf::LogLevel::Warning, "Panel '探照灯面板' not found!")) << "the panel existed and was hidden";
}

}  // namespace
}  // namespace deepline
