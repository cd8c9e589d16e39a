/*
 * Pins down when the engine calls the lifecycle methods of behaviours, and in which order.
 * Recorder writes a line for each call into the shared Journal; a test clears it, takes an action
 * or runs a frame, and compares the lines. Clearing between stages matters because the journal
 * only grows. Frame(0.0f) stands for a frame in which no time passes, so ticks run but no physics
 * step does.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core_test_support.h"

namespace pf {
namespace {

using testing::Journal;
using testing::Recorder;
using Lines = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    // Each test gets a fresh engine, but the journal is static and would still hold the lines of
    // earlier tests.
    void SetUp() override { Journal().clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, RunsCreateEnableFirstFrameThenTicksInFrameOrder) {
    SceneObject* o = engine.CreateObject("o");
    o->AddBehaviour<Recorder>();
    EXPECT_EQ(Journal(), (Lines{"r:create", "r:enable"}));
    Journal().clear();
    // 0.02 s is exactly one physics step, so every phase shows up once. The first-frame call comes
    // ahead of the step.
    engine.Frame(0.02f);
    EXPECT_EQ(Journal(), (Lines{"r:first", "r:step", "r:tick", "r:late"}));
    Journal().clear();
    engine.Frame(0.01f);  // half a physics step: no step this frame
    EXPECT_EQ(Journal(), (Lines{"r:tick", "r:late"}));
}

TEST_F(LifecycleTest, ASlowFrameRunsThePhysicsStepsOfAllTheTimeTheClockCounts) {
    engine.CreateObject("o")->AddBehaviour<Recorder>();
    engine.Frame(0.0f);
    const struct {
        float frame;
        size_t steps;
    } cases[] = {{0.1f, 5}, {0.3f, 15}, {1.0f, 16}};  // a second counts as 1/3 s, 16 steps and a part
    // With steps of 0.02 s, 0.1 s holds 5 and 0.3 s holds 15. One second is cut to 1/3 s, which
    // holds 16 steps (0.32 s). That case leaves a part of a step over, and it comes last so it
    // cannot disturb another count.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        Journal().clear();
        engine.Frame(c.frame);
        EXPECT_EQ(static_cast<size_t>(std::count(Journal().begin(), Journal().end(), "r:step")), c.steps);
    }
}

TEST_F(LifecycleTest, DestroyTearsDownAtFrameEndAndDestroyNowAtOnce) {
    SceneObject* a = engine.CreateObject("a");
    a->AddBehaviour<Recorder>()->tag = "a";
    SceneObject* b = engine.CreateObject("b");
    b->AddBehaviour<Recorder>()->tag = "b";
    // Uses up the first-frame calls, so they do not turn up in the lines compared below.
    engine.Frame(0.0f);
    Handle<SceneObject> ha(a), hb(b);
    Journal().clear();

    engine.Destroy(a);
    EXPECT_TRUE(ha) << "a plain destroy reads as live until the frame ends";
    engine.DestroyNow(b);
    EXPECT_FALSE(hb);
    EXPECT_EQ(Journal(), (Lines{"b:disable", "b:destroy"}));
    Journal().clear();
    engine.Frame(0.0f);
    EXPECT_FALSE(ha);
    // The object marked for destruction still gets its tick and late tick in this frame, and is
    // torn down after them.
    EXPECT_EQ(Journal(), (Lines{"a:tick", "a:late", "a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    SceneObject* o = engine.CreateObject("o");
    Handle<SceneObject> h(o);
    engine.Destroy(o, 0.5f);
    // The delay counts scaled time: at scale 0, sixty frames of 0.1 s add nothing to the 0.5 s.
    engine.Clock().timeScale = 0.0f;
    for (int i = 0; i < 60; ++i) engine.Frame(0.1f);
    EXPECT_TRUE(h) << "no scaled time has passed";
    engine.Clock().timeScale = 1.0f;
    // Four frames make 0.4 s, still short of the delay; the fifth reaches 0.5 s and the object
    // goes in that same frame.
    for (int i = 0; i < 4; ++i) engine.Frame(0.1f);
    EXPECT_TRUE(h);
    engine.Frame(0.1f);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, InactiveObjectsAreNotCreatedOrTickedUntilActivated) {
    SceneObject* parent = engine.CreateObject("parent");
    SceneObject* child = engine.CreateObject("child", &parent->GetTransform());
    parent->SetActive(false);
    // The child is active itself but its parent is off, and that is enough to hold back even the
    // create call.
    child->AddBehaviour<Recorder>();
    engine.Frame(0.02f);
    EXPECT_TRUE(Journal().empty());

    // Activating the parent runs create and enable within the call, before any frame; the
    // first-frame call waits for the next frame.
    parent->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"r:create", "r:enable"}));
    Journal().clear();
    engine.Frame(0.0f);
    EXPECT_EQ(Journal(), (Lines{"r:first", "r:tick", "r:late"}));
    Journal().clear();
    parent->SetActive(false);
    engine.Frame(0.0f);
    // The single line comes from SetActive itself. The frame after it adds nothing.
    EXPECT_EQ(Journal(), (Lines{"r:disable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsPhasesAndFirstFrameWaitsForEnable) {
    SceneObject* o = engine.CreateObject("o");
    Recorder* r = o->AddBehaviour<Recorder>();
    // Switched off before any frame has run, so the first-frame call is still owed and must come
    // after the later enable.
    r->SetEnabled(false);
    Journal().clear();
    engine.Frame(0.02f);
    EXPECT_TRUE(Journal().empty());
    r->SetEnabled(true);
    engine.Frame(0.0f);
    EXPECT_EQ(Journal(), (Lines{"r:enable", "r:first", "r:tick", "r:late"}));
}

// Only late ticks: the engine stops calling the empty tick and physics step, never the late tick.
class LateOnly : public Behaviour {
public:
    int lateTicks = 0;

protected:
    void OnLateTick() override { ++lateTicks; }
};

TEST_F(LifecycleTest, PhasesATypeLeavesEmptyDoNotStopTheOnesItUses) {
    SceneObject* o = engine.CreateObject("o");
    auto* late = o->AddBehaviour<LateOnly>();
    o->AddBehaviour<Recorder>();
    // Frames of one full physics step, so the step, tick and late tick phases are all reached each
    // time.
    for (int i = 0; i < 3; ++i) engine.Frame(0.02f);
    EXPECT_EQ(late->lateTicks, 3);
    late->SetEnabled(false);
    // This frame must not count: 3 before it, none here and 1 after the enable make the 4 expected
    // below.
    engine.Frame(0.02f);
    late->SetEnabled(true);
    Journal().clear();
    engine.Frame(0.02f);
    EXPECT_EQ(late->lateTicks, 4) << "enabled again, it late-ticks again";
    EXPECT_EQ(Journal(), (Lines{"r:step", "r:tick", "r:late"})) << "a neighbour keeps every phase";
}

TEST_F(LifecycleTest, FewTickingAmongManyStillTickInCreationOrder) {
    for (int i = 0; i < 30; ++i) {
        Recorder* r = engine.CreateObject("o")->AddBehaviour<Recorder>();
        r->tag = std::to_string(i);
        // Five of thirty stay on: both ends, two neighbours and one between wide gaps, so a
        // mistake in skipping the others would show.
        r->SetEnabled(i == 0 || i == 7 || i == 8 || i == 23 || i == 29);
    }
    engine.Frame(0.0f);
    Journal().clear();
    engine.Frame(0.0f);
    // All ticks run before the first late tick, each phase in order of creation.
    EXPECT_EQ(Journal(), (Lines{"0:tick", "7:tick", "8:tick", "23:tick", "29:tick", "0:late", "7:late", "8:late",
                                "23:late", "29:late"}));
}

// A behaviour that adds another at run time, from its tick.
class Spawner : public Behaviour {
protected:
    void OnTick() override {
        // Without this guard every tick would add one more Recorder.
        if (done_) return;
        done_ = true;
        Owner().AddBehaviour<Recorder>();
    }

private:
    bool done_ = false;
};

TEST_F(LifecycleTest, BehaviourAddedAtRunTimeIsCreatedAtOnceAndTicksFromTheNextFrame) {
    engine.CreateObject("o")->AddBehaviour<Spawner>();
    engine.Frame(0.0f);
    // The newcomer is created and enabled inside the tick, yet does not get even the late tick of
    // the frame it was added in.
    EXPECT_EQ(Journal(), (Lines{"r:create", "r:enable"}));
    Journal().clear();
    engine.Frame(0.0f);
    EXPECT_EQ(Journal(), (Lines{"r:first", "r:tick", "r:late"}));
}

// Removes its own object while being created, as a second single instance does.
class SelfRemover : public Behaviour {
protected:
    // Takes the object away while the engine is still going through its behaviours.
    void OnCreate() override { Engine::Current().DestroyNow(&Owner()); }
};

TEST_F(LifecycleTest, ObjectDestroyedDuringCreationStopsItsOtherBehaviours) {
    Template t;
    t.root.name = "dup";
    t.root.behaviours.push_back(MakeBehaviourRecipe<SelfRemover>("SelfRemover"));
    // Stands second on purpose: its creation would come after the object is already gone, so an
    // empty journal shows that it was skipped.
    t.root.behaviours.push_back(MakeBehaviourRecipe<Recorder>("Recorder"));
    EXPECT_EQ(engine.Instantiate(t), nullptr);
    EXPECT_TRUE(Journal().empty());
    engine.Frame(0.0f);
    EXPECT_EQ(engine.FindRoot("dup"), nullptr);
}

TEST_F(LifecycleTest, TemplateFieldsAreSetBeforeCreation) {
    Template t;
    t.root.name = "root";
    TemplateNode child;
    child.name = "child";
    child.active = false;
    child.behaviours.push_back(MakeBehaviourRecipe<Recorder>("Recorder", [](Recorder& r, const InstanceContext&) { r.tag = "child"; }));
    t.root.children.push_back(child);
    t.root.behaviours.push_back(MakeBehaviourRecipe<Recorder>("Recorder", [](Recorder& r, const InstanceContext& ctx) {
        // Object 1 of the instance is the child. Reading its name here needs the child to exist
        // before the root's fields are set.
        r.tag = "root-sees-" + ctx.ObjectAt(1)->Name();
    }));
    SceneObject* root = engine.Instantiate(t, Vec3(3, 4, 0));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetTransform().Position(), Vec3(3, 4, 0));
    // The tag already stands in the create line, so the field was set before OnCreate ran.
    EXPECT_EQ(Journal(), (Lines{"root-sees-child:create", "root-sees-child:enable"}))
        << "the inactive child waits for activation";
    Journal().clear();
    root->GetTransform().Child(0)->Owner().SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"child:create", "child:enable"}));
}

}  // namespace
}  // namespace pf
