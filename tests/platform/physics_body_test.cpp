/*
 * Exercises rigid bodies one physics step at a time: impulses and gravity, kinematic moves, direct
 * placement, and bodies added or destroyed while the scene runs. A step is 0.02 seconds and the
 * fixture supplies the engine and the object builders. Position is shared between body and
 * transform, so several tests write it through one and read it through the other.
 */
#include <gtest/gtest.h>

#include "physics_test_support.h"

namespace pf {
namespace {

class BodyTest : public ::testing::Test, protected testing::PhysicsScene {};

TEST_F(BodyTest, DynamicBodyWithImpulseFollowsTheBallisticPath) {
    SceneObject* fish = Object("fish", {1, 2});
    RigidBody* body = Body(fish, BodyType::Dynamic);
    body->gravityScale = 1.5f;
    body->mass = 2.0f;
    body->AddImpulse({4, 16});  // (2, 8) m/s for a mass of 2
    EXPECT_FLOAT_EQ(body->velocity.y, 8.0f);
    const float g = -9.81f * 1.5f;
    for (int step = 1; step <= 60; ++step) {
        Step();
        const float t = 0.02f * static_cast<float>(step);
        ASSERT_NEAR(body->Position().x, 1 + 2 * t, 1e-3f) << "step " << step;
        // The tolerance demands the true parabola. Moving by the new velocity alone would drift by
        // half of g * 0.02 * t, about 0.18 after 1.2 seconds.
        ASSERT_NEAR(body->Position().y, 2 + 8 * t + 0.5f * g * t * t, 1e-3f) << "step " << step;
    }
    EXPECT_NEAR(body->velocity.y, 8 + g * 1.2f, 1e-3f);
}

TEST_F(BodyTest, KinematicAndStaticBodiesIgnoreGravityAndImpulses) {
    for (BodyType type : {BodyType::Kinematic, BodyType::Static}) {
        // A fresh scene for each type, hiding the fixture's own, so the first body is not in the
        // second run.
        PhysicsScene scene;
        RigidBody* body = scene.Body(scene.Object("o", {0, 0}), type);
        body->AddImpulse({0, 10});
        scene.Step();
        EXPECT_EQ(body->Position(), Vec2(0, 0));
        EXPECT_EQ(body->velocity, Vec2(0, 0));
    }
}

TEST_F(BodyTest, SetPositionIsAtOnceAndDropsAPendingMove) {
    SceneObject* hook = Object("hook", {0, 0});
    hook->GetTransform().SetPosition({0, 0, 3});
    RigidBody* body = Body(hook, BodyType::Kinematic);
    body->MovePosition({5, 5});
    EXPECT_EQ(body->Position(), Vec2(0, 0)) << "a kinematic move waits for the physics step";
    body->SetPosition({1, 2});
    EXPECT_EQ(hook->GetTransform().Position(), Vec3(1, 2, 3)) << "z is kept";
    // If the move to (5, 5) were still waiting, this step would carry the body there.
    Step();
    EXPECT_EQ(body->Position(), Vec2(1, 2));
}

TEST_F(BodyTest, TransformMovedByGameCodeMovesTheBodyToo) {
    SceneObject* fish = Object("fish", {0, 0});
    RigidBody* body = Body(fish, BodyType::Dynamic);
    body->gravityScale = 0.0f;
    body->velocity = {0, 1};
    fish->GetTransform().SetPosition({3, 0, 0});  // the swim step, between physics steps
    Step();
    EXPECT_NEAR(body->Position().x, 3.0f, 1e-6f);
    // One step at 1 unit per second adds 0.02 to the new place, so the body starts from the
    // transform and not from its own older position.
    EXPECT_NEAR(body->Position().y, 0.02f, 1e-6f);
}

TEST_F(BodyTest, BodyAddedAndDestroyedAtRunTime) {
    SceneObject* fish = Object("fish", {0, 0});
    Circle(fish, 0.5f, false);
    SceneObject* lamp = Object("lamp", {0, 0});
    Circle(lamp, 0.5f, true);
    Step();
    // The two circles overlap completely, but a pair needs a body on at least one side to be
    // reported.
    EXPECT_TRUE(entries.empty()) << "no body on either side";
    RigidBody* body = Body(fish, BodyType::Dynamic);
    body->gravityScale = 0.0f;
    // The collider was there before the body and has to find it at once, without waiting for a
    // step.
    EXPECT_EQ(fish->GetBehaviour<Collider>()->AttachedBody(), body);
    Step();
    EXPECT_EQ(entries.size(), 2u);
    engine.DestroyNow(body);
    // Destroying the body must clear the collider's pointer right away, or the next step would
    // follow a dangling one.
    EXPECT_EQ(fish->GetBehaviour<Collider>()->AttachedBody(), nullptr);
    EXPECT_EQ(Physics().BodyCount(), 0u);
}

}  // namespace
}  // namespace pf
