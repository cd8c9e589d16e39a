/*
 * Checks the mapping between screen and world, the choice of main camera, and the light
 * arithmetic. The camera tests place cameras in a real engine and query them without running a
 * frame. The light tests call plain functions on values built by hand, first the falloff of one
 * light and then the sum that reaches a point.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light2d.h"

namespace pf {
namespace {

TEST(RenderCamera, ScreenCornersMapToTheVisibleRectangle) {
    Engine engine;
    engine.Display().screenWidth = 720;
    engine.Display().screenHeight = 1280;
    SceneObject* o = engine.CreateObject("Main Camera");
    o->GetTransform().SetPosition(Vec3(2.0f, -3.0f, -10.0f));
    Camera* camera = o->AddBehaviour<Camera>();
    camera->orthographicSize = 8.0f;
    // The orthographic size is half the visible height, so the half width is 8 * 0.5625 = 4.5 on
    // this portrait screen, and y runs from -3 - 8 = -11 to -3 + 8 = 5.
    const float halfWidth = 8.0f * 720.0f / 1280.0f;

    struct Case {
        Vec3 screen;
        Vec3 world;
    };
    // Screen y = 0 is the bottom edge, and screen z is the distance in front of the camera: with
    // the camera at -10, a depth of 10 lands on z = 0 and a depth of 4 on -6.
    const Case cases[] = {
        {{0, 0, 10}, {2 - halfWidth, -11, 0}},
        {{720, 0, 10}, {2 + halfWidth, -11, 0}},
        {{0, 1280, 10}, {2 - halfWidth, 5, 0}},
        {{720, 1280, 10}, {2 + halfWidth, 5, 0}},
        {{360, 640, 4}, {2, -3, -6}},
    };
    for (const Case& c : cases) {
        const Vec3 world = camera->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(world.y, c.world.y, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(world.z, c.world.z, 1e-4f);
        const Vec3 back = camera->WorldToScreenPoint(world);
        // One world unit is 1280 / 16 = 80 pixels, so a world error of 1e-4 grows to 0.008 pixels;
        // hence the wider tolerance.
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
        EXPECT_NEAR(back.z, c.screen.z, 1e-4f);
    }
}

TEST(RenderCamera, MainIsTheMarkedCameraElseTheFirstEnabledOne) {
    Engine engine;
    // Without a camera the result is null, so callers have to check it.
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = engine.CreateObject("a")->AddBehaviour<Camera>();
    Camera* second = engine.CreateObject("b")->AddBehaviour<Camera>();
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true);
    second->isMain = true;
    // The mark wins over creation order, even with the first camera enabled again.
    EXPECT_EQ(Camera::Main(), second);
    second->Owner().SetActive(false);
    // A marked camera on an inactive object does not count, and the choice falls back to the first
    // usable one.
    EXPECT_EQ(Camera::Main(), first);
}

TEST(RenderLight, FalloffIsFullInsideTheInnerRadiusAndNoneBeyondTheOuter) {
    struct Case {
        float distance;
        float expected;
    };
    // Between the radii the light fades along a smoothstep: distance 3 is a quarter of the way
    // from 2 to 6, giving 1 - 0.15625 = 0.84375.
    const Case cases[] = {{0.0f, 1.0f}, {2.0f, 1.0f}, {4.0f, 0.5f}, {3.0f, 0.84375f}, {6.0f, 0.0f}, {9.0f, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(LightFalloff(c.distance, 2.0f, 6.0f), c.expected, 1e-5f) << c.distance;
    // The fade has zero width here, so dividing by the difference of the radii would fail.
    EXPECT_EQ(LightFalloff(0.99f, 1.0f, 1.0f), 1.0f) << "equal radii make a hard edge";
    EXPECT_EQ(LightFalloff(1.01f, 1.0f, 1.0f), 0.0f);
}

TEST(RenderLight, LightMapAddsGlobalAndPointLightsAndClamps) {
    LightingItem lighting;
    lighting.lit = true;
    lighting.globalIntensity = 0.2f;
    // Intensity 0.5, full inside radius 1 and gone beyond radius 3, so at (12, 0), 2 units away,
    // it adds 0.25 to the global 0.2.
    lighting.pointLights.push_back({Vec2(10, 0), 0.5f, 1.0f, 3.0f, Color{}});
    struct Case {
        Vec2 at;
        float expected;
    };
    const Case cases[] = {
        {{10, 0.5f}, 0.7f},   // inside the inner radius: global + full point light
        {{12, 0}, 0.45f},     // halfway between the radii: half of the point light
        {{13.5f, 0}, 0.2f},   // beyond the outer radius: the global light only
        {{-50, 0}, 0.2f},
    };
    for (const Case& c : cases) EXPECT_NEAR(LightMapAt(lighting, c.at).r, c.expected, 1e-5f) << c.at.x;

    lighting.pointLights[0].intensity = 3.0f;
    // The sum is 0.2 + 3.0 = 3.2, cut to 1.
    EXPECT_EQ(LightMapAt(lighting, Vec2(10, 0)).g, 1.0f) << "clamped to full light";
    lighting.lit = false;
    // The lights are still in the list, but with lit off they are ignored; this far point would
    // otherwise get only the global 0.2.
    EXPECT_EQ(LightMapAt(lighting, Vec2(100, 100)).b, 1.0f) << "no light at all: drawn unlit";
}

}  // namespace
}  // namespace pf
