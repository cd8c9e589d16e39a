#include <gtest/gtest.h>

#include "physics_test_support.h"

namespace pf {
namespace {

using Lines = std::vector<std::string>;

class TriggerTest : public ::testing::Test, protected testing::PhysicsScene {};

TEST_F(TriggerTest, KinematicBodyThroughStaticTriggerEntersOncePerVisit) {
    SceneObject* gate = Object("gate", {5, 0});
    Box(gate, {1, 1}, true);
    SceneObject* hook = Object("hook", {0, 0});
    Circle(hook, 0.25f, false);
    RigidBody* body = Body(hook, BodyType::Kinematic);

    auto travel = [&](float from, float to) {
        const float stepLength = from < to ? 0.25f : -0.25f;
        for (float x = from + stepLength; (stepLength > 0 ? x <= to : x >= to); x += stepLength) {
            body->MovePosition({x, 0});
            Step();
        }
    };
    travel(0, 10);
    EXPECT_EQ(entries, (Lines{"gate>hook", "hook>gate"})) << "several steps inside still enter once";
    EXPECT_FLOAT_EQ(body->Position().x, 10.0f);
    travel(10, 0);
    EXPECT_EQ(entries.size(), 4u) << "after leaving, the next visit enters again";
}

TEST_F(TriggerTest, BodylessColliderMovedByItsParentIsDetected) {
    SceneObject* hook = Object("hook", {0, 0});
    Box(hook, {1, 1}, true);
    Body(hook, BodyType::Kinematic);
    SceneObject* school = Object("school", {-10, 3});
    school->GetTransform().SetLocalScale({2, 2, 1});
    SceneObject* fish = Object("fish", {0, 0}, &school->GetTransform());
    fish->GetTransform().SetLocalPosition({1, 0, 0});
    Circle(fish, 0.5f, false);

    Step();
    EXPECT_TRUE(entries.empty());
    // The fish sits 2 units right of the school (scaled offset) with a radius of 1: touching the hook's
    // box (top at 0.5) needs the school at y <= 1.5.
    school->GetTransform().SetPosition({-2, 1.6f, 0});
    Step();
    EXPECT_TRUE(entries.empty());
    school->GetTransform().SetPosition({-2, 1.4f, 0});
    Step();
    EXPECT_EQ(entries, (Lines{"hook>fish", "fish>hook"}));
}

TEST_F(TriggerTest, ContinuousCollisionCatchesAThinTriggerCrossedInOneStep) {
    struct Case {
        bool continuous;
        size_t expected;
    };
    for (Case c : {Case{true, 2}, Case{false, 0}}) {
        PhysicsScene scene;
        SceneObject* wall = scene.Object("wall", {5, 0});
        scene.Box(wall, {0.05f, 4}, true);
        SceneObject* hook = scene.Object("hook", {0, 0});
        scene.Box(hook, {0.2f, 0.2f}, false);
        RigidBody* body = scene.Body(hook, BodyType::Kinematic, c.continuous);
        body->velocity = {500, 0};  // 10 units in one step
        scene.Step();
        EXPECT_EQ(scene.entries.size(), c.expected) << "continuous " << c.continuous;
        EXPECT_FLOAT_EQ(body->Position().x, 10.0f);
    }
}

TEST_F(TriggerTest, DisabledInactiveOrDestroyedCollidersTakePartInNothing) {
    struct Case {
        const char* name;
        void (*silence)(Engine&, SceneObject& fish, Collider& collider);
    };
    const Case cases[] = {
        {"collider disabled", [](Engine&, SceneObject&, Collider& c) { c.SetEnabled(false); }},
        {"object inactive", [](Engine&, SceneObject& o, Collider&) { o.SetActive(false); }},
        {"object destroyed", [](Engine& e, SceneObject& o, Collider&) { e.DestroyNow(&o); }},
    };
    for (const Case& c : cases) {
        PhysicsScene scene;
        SceneObject* hook = scene.Object("hook", {0, 0});
        scene.Box(hook, {1, 1}, true);
        RigidBody* body = scene.Body(hook, BodyType::Kinematic);
        SceneObject* fish = scene.Object("fish", {3, 0});
        Collider* collider = scene.Circle(fish, 0.5f, false);
        c.silence(scene.engine, *fish, *collider);
        body->MovePosition({3, 0});
        scene.Step();
        EXPECT_TRUE(scene.entries.empty()) << c.name;
    }
}

TEST_F(TriggerTest, ColliderComingBackWhileOverlappingEntersAgain) {
    SceneObject* hook = Object("hook", {0, 0});
    Box(hook, {1, 1}, true);
    Body(hook, BodyType::Kinematic);
    SceneObject* fish = Object("fish", {0.2f, 0});
    Collider* collider = Circle(fish, 0.5f, false);
    Step();
    ASSERT_EQ(entries.size(), 2u);
    collider->SetEnabled(false);
    Step();
    collider->SetEnabled(true);
    Step();
    EXPECT_EQ(entries.size(), 4u);
}

TEST_F(TriggerTest, EntryReachesTheBodysObjectAndFollowsColliderOrder) {
    // The hook's trigger sits on a child of its body; fish b joined the world before fish a.
    SceneObject* hook = Object("hook", {0, 0});
    Body(hook, BodyType::Kinematic);
    SceneObject* tip = Object("tip", {0, 0}, &hook->GetTransform());
    Box(tip, {2, 2}, true);
    SceneObject* fishB = Object("b", {0.5f, 0});
    Circle(fishB, 0.2f, false);
    SceneObject* fishA = Object("a", {-0.5f, 0});
    Circle(fishA, 0.2f, false);
    Step();
    EXPECT_EQ(entries, (Lines{"tip>b", "hook>b", "b>tip", "tip>a", "hook>a", "a>tip"}));
}

TEST_F(TriggerTest, CollidersOfOneBodyNeverMeet) {
    SceneObject* hook = Object("hook", {0, 0});
    Body(hook, BodyType::Kinematic);
    Box(hook, {1, 1}, true);
    SceneObject* bait = Object("bait", {0, 0}, &hook->GetTransform());
    Circle(bait, 0.5f, false);
    Step();
    EXPECT_TRUE(entries.empty());
}

TEST_F(TriggerTest, ACallbackSilencingTheOtherSideStopsItsDelivery) {
    // A collectible used up on touch must not be told afterwards.
    struct Eater : Behaviour {
        bool destroy = true;
        void OnTriggerEntry(Collider& other) override {
            if (destroy) Engine::Current().DestroyNow(&other.Owner());
            else other.SetEnabled(false);
        }
    };
    for (bool destroy : {true, false}) {
        PhysicsScene scene;
        SceneObject* hook = scene.Object("hook", {0, 0});
        scene.Box(hook, {1, 1}, true);
        scene.Body(hook, BodyType::Kinematic);
        hook->AddBehaviour<Eater>()->destroy = destroy;
        SceneObject* battery = scene.Object("battery", {0, 0});
        scene.Circle(battery, 0.2f, true);
        scene.Step();
        EXPECT_EQ(scene.entries, (Lines{"hook>battery"})) << (destroy ? "destroyed" : "disabled");
    }
}

}  // namespace
}  // namespace pf
