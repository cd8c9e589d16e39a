/*
 * Steps an engine by hand to check how the follow camera closes in on its target. The fixture
 * wires a camera at height 10 to a hook object, and each test places the hook and runs frames.
 * Only the height may change; x and z must stay exactly as set.
 */
#include <gtest/gtest.h>

#include "tests/frame_step.h"

#include "Script/Cam/CamFollow.h"
#include "platform/core/engine.h"

namespace deepline {
namespace {


class CamFollowTest : public testing::Test {
protected:
    CamFollowTest() {
        follow->target = hook;
        camera->GetTransform().SetPosition({2.0f, 10.0f, -10.0f});
    }
    pf::Vec3 CameraPosition() const { return camera->GetTransform().Position(); }

    // The engine is declared first because the initializers below create their objects through it.
    pf::Engine engine;
    pf::SceneObject* hook = engine.CreateObject("Hook");
    pf::SceneObject* camera = engine.CreateObject("Camera");
    CamFollow* follow = camera->AddBehaviour<CamFollow>();
};

TEST_F(CamFollowTest, ClosesOnAStillTargetBelowWithoutPassingIt) {
    hook->GetTransform().SetPosition({-3.0f, 0.0f, 0.0f});
    float previous = CameraPosition().y;
    for (int frame = 1; frame <= 120; ++frame) {
        engine.Frame(kFrame);
        const pf::Vec3 at = CameraPosition();
        // The target is at height 0, so a negative height would mean the camera overshot.
        ASSERT_GE(at.y, 0.0f) << "frame " << frame;
        ASSERT_LE(at.y, previous) << "frame " << frame;
        previous = at.y;
        if (frame == 30) {
            // Frame 30 is half a second at 60 frames a second; by then over 9 of the 10 units must
            // be gone.
            EXPECT_LT(at.y, 1.0f) << "most of the gap is closed after half a second";
        }
    }
    EXPECT_EQ(CameraPosition().x, 2.0f);
    EXPECT_EQ(CameraPosition().z, -10.0f);
}

TEST_F(CamFollowTest, TargetAtTheCamerasHeightKeepsItStill) {
    hook->GetTransform().SetPosition({5.0f, 10.0f, 0.0f});
    for (int frame = 0; frame < 10; ++frame) engine.Frame(kFrame);
    EXPECT_EQ(CameraPosition(), (pf::Vec3{2.0f, 10.0f, -10.0f}));
}

}  // namespace
}  // namespace deepline
