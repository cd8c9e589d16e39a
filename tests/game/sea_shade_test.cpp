/*
 * Checks how the sea's sprite darkens as the hook goes down. The fixture puts a half-clear blue
 * sprite and the shade on one object, inactive until Start() so that fields can be set first.
 * After a frame, Hsv() splits the sprite's colour, so brightness can be checked apart from hue and
 * saturation.
 */
#include <gtest/gtest.h>

#include "tests/frame_step.h"

#include <string>

#include "Script/Env/DarkSea.h"
#include "platform/core/engine.h"
#include "platform/math/color.h"
#include "platform/render/sprite.h"

namespace deepline {
namespace {

const pf::Color kHalfClearBlue{0.1f, 0.3f, 0.8f, 0.5f};

// A sea object with its own sprite; the hook is the target.
class DarkSeaTest : public testing::Test {
protected:
    DarkSea& MakeShade() {
        seaObject->SetActive(false);
        sprite = seaObject->AddBehaviour<pf::SpriteRenderer>();
        sprite->color = kHalfClearBlue;
        shade = seaObject->AddBehaviour<DarkSea>();
        shade->target = hook;
        return *shade;
    }
    void Start() { seaObject->SetActive(true); }
    void HookAt(float y) { hook->GetTransform().SetPosition({0.0f, y, 0.0f}); }
    void Hsv(float& h, float& s, float& v) const { pf::ColorToHSV(sprite->color, h, s, v); }

    pf::Engine engine;
    pf::SceneObject* seaObject = engine.CreateObject("Sea");
    pf::SceneObject* hook = engine.CreateObject("Hook");
    pf::SpriteRenderer* sprite = nullptr;
    DarkSea* shade = nullptr;
};

struct ShadeCase {
    std::string name;
    float brightY, darkY;
    float hookY;
    float expected;
};

class DarkSeaTableTest : public DarkSeaTest, public testing::WithParamInterface<ShadeCase> {};

TEST_P(DarkSeaTableTest, ValueFollowsTheHooksHeightAndHueStays) {
    const ShadeCase& c = GetParam();
    DarkSea& s = MakeShade();
    s.brightY = c.brightY;
    s.darkY = c.darkY;
    Start();
    float h0, s0, v0;
    pf::ColorToHSV(kHalfClearBlue, h0, s0, v0);
    HookAt(c.hookY);
    engine.Frame(kFrame);
    float h, sat, v;
    Hsv(h, sat, v);
    EXPECT_NEAR(v, c.expected, 1e-5f);
    EXPECT_NEAR(h, h0, 1e-5f);
    EXPECT_NEAR(sat, s0, 1e-5f);
    EXPECT_EQ(sprite->color.a, 1.0f);  // the half-transparent sea turns opaque
}

// Brightness runs from 1.0 at brightY to 0.2 at darkY and is held beyond both: at -25, halfway
// from 0 to -50, it is 1.0 - 0.5 * 0.8 = 0.6. Equal heights leave no span to divide by, and the
// dark value is used on either side.
INSTANTIATE_TEST_SUITE_P(Brightness, DarkSeaTableTest,
                         testing::Values(ShadeCase{"HalfwayDown", 0, -50, -25, 0.6f},
                                         ShadeCase{"AtBrightY", 0, -50, 0, 1.0f},
                                         ShadeCase{"AboveBrightY", 0, -50, 30, 1.0f},
                                         ShadeCase{"AtDarkY", 0, -50, -50, 0.2f},
                                         ShadeCase{"BelowDarkY", 0, -50, -400, 0.2f},
                                         ShadeCase{"EqualHeightsStayDarkAbove", -10, -10, 5, 0.2f},
                                         ShadeCase{"EqualHeightsStayDarkBelow", -10, -10, -20, 0.2f}),
                         [](const auto& testCase) { return testCase.param.name; });

// Black has no hue or saturation, and each shade is worked out from the sprite's current colour,
// not a remembered one. Once the first frame has turned it black the blue is lost, so full
// brightness gives white.
TEST_F(DarkSeaTest, BlackSeaComesBackGreyNotBlue) {
    MakeShade().minBrightness = 0.0f;
    Start();
    HookAt(-50.0f);
    engine.Frame(kFrame);
    EXPECT_EQ(sprite->color, (pf::Color{0, 0, 0, 1}));
    HookAt(0.0f);
    engine.Frame(kFrame);
    EXPECT_EQ(sprite->color, (pf::Color{1, 1, 1, 1}));
}

TEST_F(DarkSeaTest, UnsetFieldsFallBackToTheSeaObject) {
    MakeShade().target = nullptr;
    Start();
    // The hook stays at 0, which would give 1.0; the 0.6 can only come from the sea object's own
    // height of -25.
    seaObject->GetTransform().SetPosition({0.0f, -25.0f, 0.0f});
    engine.Frame(kFrame);
    float h, s, v;
    Hsv(h, s, v);
    EXPECT_NEAR(v, 0.6f, 1e-5f);
}

}  // namespace
}  // namespace deepline
