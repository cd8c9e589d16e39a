/*
 * Checks when overlapping colliders report a trigger entry, to whom and in what order. Scenes are
 * built from objects that log their entries as "own>other", then moved and stepped; an overlap is
 * looked for during a step, so a change shows in the log only after the next one. A pair enters
 * once and stays silent until it has separated or one side has been switched off. The last test
 * runs the same row of triggers with few and with many bodies to compare the two search paths.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "physics_test_support.h"

namespace pf {
namespace {

using Lines = std::vector<std::string>;

// The scene is a base class, so each test starts with its own engine and an empty log.
class TriggerTest : public ::testing::Test, protected testing::PhysicsScene {};

TEST_F(TriggerTest, KinematicBodyThroughStaticTriggerEntersOncePerVisit) {
    SceneObject* gate = Object("gate", {5, 0});
    // The box covers x from 4.5 to 5.5, so with its radius of 0.25 the hook overlaps it from 4.25
    // to 5.75, several steps in a row.
    Box(gate, {1, 1}, true);
    SceneObject* hook = Object("hook", {0, 0});
    Circle(hook, 0.25f, false);
    RigidBody* body = Body(hook, BodyType::Kinematic);

    // Begins one step past the start, where the body already is. A step of 0.25 is exact in
    // binary, so x reaches the end value without drift.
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
    // The log is not cleared between the trips, so four lines mean two for each visit.
    EXPECT_EQ(entries.size(), 4u) << "after leaving, the next visit enters again";
}

TEST_F(TriggerTest, BodylessColliderMovedByItsParentIsDetected) {
    SceneObject* hook = Object("hook", {0, 0});
    Box(hook, {1, 1}, true);
    Body(hook, BodyType::Kinematic);
    SceneObject* school = Object("school", {-10, 3});
    school->GetTransform().SetLocalScale({2, 2, 1});
    SceneObject* fish = Object("fish", {0, 0}, &school->GetTransform());
    // Replaces the world position set by Object() with an offset from the school, which the
    // school's scale of 2 doubles.
    fish->GetTransform().SetLocalPosition({1, 0, 0});
    Circle(fish, 0.5f, false);

    Step();
    EXPECT_TRUE(entries.empty());
    // The fish sits 2 units right of the school (scaled offset) with a radius of 1: touching the hook's
    // box (top at 0.5) needs the school at y <= 1.5.
    school->GetTransform().SetPosition({-2, 1.6f, 0});
    Step();
    EXPECT_TRUE(entries.empty());
    // The circle's lowest point is now at 0.4, below the box's top at 0.5; at 1.6 it was 0.6 and
    // cleared it by 0.1. Only the parent moved, so the collider's world shape has to be worked out
    // again from the whole chain.
    school->GetTransform().SetPosition({-2, 1.4f, 0});
    Step();
    EXPECT_EQ(entries, (Lines{"hook>fish", "fish>hook"}));
}

TEST_F(TriggerTest, ContinuousCollisionCatchesAThinTriggerCrossedInOneStep) {
    struct Case {
        bool continuous;
        size_t expected;
    };
    // The wall spans 4.975 to 5.025 and the hook goes from 0 to 10, so neither its first nor its
    // last position touches the wall. Only the swept shape does, and it gives one entry for each
    // side.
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
        // A trigger reports the contact but does not stop the body, so it travels the full
        // distance in both cases.
        EXPECT_FLOAT_EQ(body->Position().x, 10.0f);
    }
}

TEST_F(TriggerTest, DisabledInactiveOrDestroyedCollidersTakePartInNothing) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can capture nothing and get what they act on as
        // arguments.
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
        // After the destroying case, fish and collider point at freed memory and must not be used
        // again below.
        c.silence(scene.engine, *fish, *collider);
        // Puts the hook right on the fish, which would log two entries if the fish still took
        // part.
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
    // This step runs while the collider is off, which ends the old overlap. The next one counts as
    // new although nothing has moved.
    Step();
    collider->SetEnabled(true);
    Step();
    EXPECT_EQ(entries.size(), 4u);
}

TEST_F(TriggerTest, EntryReachesTheBodysObjectAndFollowsColliderOrder) {
    // The hook's trigger sits on a child of its body; fish b joined the world before fish a.
    SceneObject* hook = Object("hook", {0, 0});
    // The body is on the parent and the trigger on its child, so the child's collider belongs to
    // the parent's body.
    Body(hook, BodyType::Kinematic);
    SceneObject* tip = Object("tip", {0, 0}, &hook->GetTransform());
    Box(tip, {2, 2}, true);
    SceneObject* fishB = Object("b", {0.5f, 0});
    Circle(fishB, 0.2f, false);
    SceneObject* fishA = Object("a", {-0.5f, 0});
    Circle(fishA, 0.2f, false);
    Step();
    // The tip's collider joined first, so its side is told first: the collider's own object, then
    // the object with the body. The fish have no body and get one line each. Fish b comes before a
    // because it joined earlier, whatever the names or positions.
    EXPECT_EQ(entries, (Lines{"tip>b", "hook>b", "b>tip", "tip>a", "hook>a", "a>tip"}));
}

TEST_F(TriggerTest, CollidersOfOneBodyNeverMeet) {
    SceneObject* hook = Object("hook", {0, 0});
    Body(hook, BodyType::Kinematic);
    // The two shapes overlap fully and one is a trigger, but both belong to the hook's body, so
    // the pair is skipped.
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
            // The other object is gone before this callback returns, so the code delivering the
            // entry has to check the second side again before telling it.
            if (destroy) Engine::Current().DestroyNow(&other.Owner());
            else other.SetEnabled(false);
        }
    };
    for (bool destroy : {true, false}) {
        PhysicsScene scene;
        SceneObject* hook = scene.Object("hook", {0, 0});
        scene.Box(hook, {1, 1}, true);
        scene.Body(hook, BodyType::Kinematic);
        // Object() has already given the hook a logger, so the hook's own entry is recorded as
        // well as acted on.
        hook->AddBehaviour<Eater>()->destroy = destroy;
        SceneObject* battery = scene.Object("battery", {0, 0});
        scene.Circle(battery, 0.2f, true);
        scene.Step();
        // The missing "battery>hook" line is the point of the test.
        EXPECT_EQ(scene.entries, (Lines{"hook>battery"})) << (destroy ? "destroyed" : "disabled");
    }
}

// A row of triggers and a row of bodies between them: each body meets the two triggers beside it,
// and one wide body meets all of them. A few bodies are checked against every trigger, many go
// through the cells; both must find the same pairs.
TEST(TriggerField, FewOrManyBodiesFindEveryOverlapOnce) {
    for (const int bodies : {3, 20}) {
        SCOPED_TRACE(std::to_string(bodies) + " bodies");
        testing::PhysicsScene scene;
        constexpr int kTriggers = 20;
        // Triggers stand at 0, 1, 2 and so on, with bodies halfway between. Both are 0.6 wide, so
        // centres 0.5 apart overlap by 0.1 while the next trigger along, 1.5 away, is clear.
        for (int i = 0; i < kTriggers; ++i)
            scene.Box(scene.Object("t" + std::to_string(i), {static_cast<float>(i), 0}), {0.6f, 0.6f}, true);
        for (int i = 0; i < bodies; ++i) {
            SceneObject* o = scene.Object("b" + std::to_string(i), {static_cast<float>(i) + 0.5f, 0});
            scene.Box(o, {0.6f, 0.6f}, false);
            scene.Body(o, BodyType::Kinematic);
        }
        // Starts at y = 5, out of reach. It is 22 wide around x = 10, so it covers -1 to 21, the
        // whole row, once it comes down.
        SceneObject* wide = scene.Object("wide", {kTriggers / 2.0f, 5});
        scene.Box(wide, {kTriggers + 2.0f, 0.6f}, false);
        scene.Body(wide, BodyType::Kinematic);
        const auto enteredOnce = [&](const std::set<std::string>& expected) {
            EXPECT_EQ(std::set<std::string>(scene.entries.begin(), scene.entries.end()), expected);
            // The set hides repeats, so the raw count is compared too; a pair found through two
            // cells and reported twice would fail here.
            EXPECT_EQ(scene.entries.size(), expected.size()) << "each pair enters once";
            scene.entries.clear();
        };
        std::set<std::string> beside, underWide;
        for (int i = 0; i < kTriggers; ++i) {
            const std::string t = "t" + std::to_string(i);
            underWide.insert({t + ">wide", "wide>" + t});
            // Trigger i has body i - 1 on its left and body i on its right. The check drops
            // neighbours that do not exist: t0 meets only b0, and with 3 bodies t3 meets only b2.
            for (int b : {i - 1, i})
                if (b >= 0 && b < bodies) beside.insert({t + ">b" + std::to_string(b), "b" + std::to_string(b) + ">" + t});
        }
        scene.Step();
        enteredOnce(beside);
        wide->GetTransform().SetPosition({kTriggers / 2.0f, 0, 0});
        scene.Step();
        // The wide box now also covers the small bodies, but none of those is a trigger, so they
        // add nothing. The pairs from the first step still overlap and must not enter again.
        enteredOnce(underWide);
    }
}

}  // namespace
}  // namespace pf
