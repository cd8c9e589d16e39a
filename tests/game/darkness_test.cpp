// Darkness: the global light dims linearly between the start and full-dark depths, and is written
// only when it has moved by more than 0.01.
#include <gtest/gtest.h>

#include "Script/Lighting/DarknessManager.h"
#include "hook_scene.h"
#include "platform/base/log.h"
#include "platform/render/light2d.h"

namespace deepline {
namespace {

// Puts a darkness manager with its own global light beside the hook, whose height gives the depth.
class Darkness : public testing_support::HookScene {
protected:
    Darkness() {
        pf::SceneObject* object = engine.CreateObject("Darkness");
        // Kept inactive until the light is assigned, because a manager enabled without one warns
        // and searches its children.
        object->SetActive(false);
        light = object->AddBehaviour<pf::Light2D>();
        light->lightType = pf::LightType::Global;
        darkness = object->AddBehaviour<DarknessManager>();
        darkness->globalLight = light;
        object->SetActive(true);
    }
    // Depth counts downwards from the surface, so a depth of 1250 is a height of -1250.
    void SetDepth(float depth) { hookObject->GetTransform().SetPosition(pf::Vec3(0.0f, -depth, 0.0f)); }
    void TickAt(float depth) {
        SetDepth(depth);
        Released();
    }

    pf::Light2D* light = nullptr;
    DarknessManager* darkness = nullptr;
};

TEST_F(Darkness, DimsLinearlyFromTheStartDepthToFullDark) {
    struct Case {
        float depth;
        float intensity;
    };
    // The light fades over 500 units from 1000 to 1500: at 1250 half is left, and at 1400 1 - 400
    // / 500 = 0.2. Outside that span it stays at 1 or 0.
    for (const Case& c : {Case{0, 1}, Case{1000, 1}, Case{1250, 0.5f}, Case{1400, 0.2f}, Case{1500, 0}, Case{4000, 0}}) {
        EXPECT_NEAR(darkness->CalculateIntensity(c.depth), c.intensity, 1e-5f) << c.depth;
        TickAt(c.depth);
        EXPECT_NEAR(light->intensity, c.intensity, 1e-5f) << c.depth;
    }
}

TEST_F(Darkness, WritesTheLightOnlyWhenItMovedByMoreThanAHundredth) {
    struct Case {
        float depth;
        float written;  // the light's intensity after the tick
    };
    // From a written 1: 1004 computes 0.992 (kept at 1), 1006 computes 0.988 (written), and a
    // hook that stops at 1004 after that write keeps 0.988.
    TickAt(0.0f);
    // The comparison is with the last written value, not the last computed one: 1010 computes
    // 0.98, only 0.008 from the written 0.988, so it is kept; 1012 computes 0.976, 0.012 away, and
    // is written.
    for (const Case& c : {Case{1004, 1}, Case{1006, 0.988f}, Case{1004, 0.988f}, Case{1010, 0.988f}, Case{1012, 0.976f}}) {
        TickAt(c.depth);
        EXPECT_NEAR(light->intensity, c.written, 1e-5f) << c.depth;
    }
}

TEST_F(Darkness, SwitchingTheManagerOffAndOnRestoresFullLightThenTheNextTickDarkensAgain) {
    TickAt(1500.0f);
    ASSERT_EQ(light->intensity, 0.0f);
    // Checked without a tick in between, so the light is restored by the switch itself.
    darkness->SetEnabled(false);
    EXPECT_EQ(light->intensity, 1.0f);
    darkness->SetEnabled(true);
    EXPECT_EQ(light->intensity, 1.0f);
    Released();
    EXPECT_EQ(light->intensity, 0.0f);
}

// With both depths equal the linear fade would divide by zero, so a plain step is expected, with
// the start depth itself still lit.
TEST_F(Darkness, DepthsThatSpanNothingGiveFullLightDownToTheStartAndNoneBelow) {
    darkness->darkStartDepth = 800.0f;
    darkness->darkFullDepth = 800.0f;
    EXPECT_EQ(darkness->CalculateIntensity(800.0f), 1.0f);
    EXPECT_EQ(darkness->CalculateIntensity(800.5f), 0.0f);
}

TEST_F(Darkness, WithoutAGivenLightItLooksBelowItselfAndWithoutAHookItSaysSo) {
    // The fixture's hook has to be gone before the new manager is enabled, or that manager would
    // find it.
    engine.Destroy(hookObject);
    Released();
    // Drops earlier messages, so the ones checked below come from the new manager.
    log.Clear();
    pf::SceneObject* object = engine.CreateObject("Bare");
    object->SetActive(false);
    object->AddBehaviour<DarknessManager>();
    pf::Light2D* child = engine.CreateObject("Glow", &object->GetTransform())->AddBehaviour<pf::Light2D>();
    // A value other than 1, so that the reset on enabling can be seen.
    child->intensity = 0.3f;
    object->SetActive(true);
    EXPECT_TRUE(log.Has(pf::LogLevel::Warning, "[DarknessManager] Global Glow Source 未指定，尝试从子对象查找"));
    EXPECT_TRUE(log.Has(pf::LogLevel::Error, "[DarknessManager] 未找到 HookController，黑暗系统将失效"));
    EXPECT_EQ(child->intensity, 1.0f) << "the light found below is reset to full on enabling";
}

}  // namespace
}  // namespace deepline
