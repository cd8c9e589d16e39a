/*
 * Covers scene loading, at once and deferred, persistent objects, a load that fails, and startup
 * calls. Each registered scene is a function that builds a description with a single root object,
 * so finding that root by name tells which scene is loaded. LoadSceneNow finishes within the call;
 * LoadScene does its work, and runs its completion, in a later Frame.
 */
#include <gtest/gtest.h>

#include "core_test_support.h"
#include "platform/base/log.h"

namespace pf {
namespace {

using testing::Recorder;

SceneDescription OneObjectScene(const std::string& objectName) {
    SceneDescription d;
    TemplateNode node;
    node.name = objectName;
    // The name is captured by value because the recipe is used after this function has returned.
    node.behaviours.push_back(MakeBehaviourRecipe<Recorder>("Recorder", [objectName](Recorder& r, const InstanceContext&) {
        r.tag = objectName;
    }));
    d.roots.push_back(node);
    return d;
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::Journal().clear();
        engine.RegisterScene("First", [] { return OneObjectScene("first"); });
        engine.RegisterScene("Second", [] { return OneObjectScene("second"); });
    }
    Engine engine;
};

TEST_F(SceneTest, LoadReplacesSceneObjectsButKeepsPersistentOnesAndCompletesInALaterFrame) {
    ASSERT_TRUE(engine.LoadSceneNow("First"));
    SceneObject* keeper = engine.CreateObject("keeper");
    // Made while First is the active scene, so the mark is what carries it over the change to
    // Second.
    keeper->MarkPersistent();
    Handle<SceneObject> first(engine.FindRoot("first"));
    ASSERT_TRUE(first);

    bool completed = false;
    engine.LoadScene("Second", [&] {
        completed = true;
        EXPECT_FALSE(first) << "the old scene is gone before the completion runs";
        EXPECT_NE(engine.FindRoot("second"), nullptr);
    });
    EXPECT_FALSE(completed) << "the load completes in a later frame";
    // Until the frame runs, the old scene stays whole.
    EXPECT_TRUE(first);
    engine.Frame(0.0f);
    EXPECT_TRUE(completed);
    EXPECT_NE(engine.FindRoot("keeper"), nullptr);
    EXPECT_TRUE(keeper->Persistent());
    EXPECT_EQ(engine.ActiveScene()->name, "Second");
}

TEST_F(SceneTest, MarkingAChildPersistentKeepsItsWholeRoot) {
    ASSERT_TRUE(engine.LoadSceneNow("First"));
    SceneObject* root = engine.CreateObject("root");
    SceneObject* child = engine.CreateObject("child", &root->GetTransform());
    child->MarkPersistent();
    ASSERT_TRUE(engine.LoadSceneNow("Second"));
    EXPECT_TRUE(Handle<SceneObject>(child));
    // The mark was set on the child, but it is the root that has to survive for the child to stay,
    // so the root reads as persistent too.
    EXPECT_TRUE(root->Persistent());
}

TEST_F(SceneTest, UnknownSceneLeavesTheCurrentSceneAndSkipsTheCompletion) {
    LogCapture log;
    ASSERT_TRUE(engine.LoadSceneNow("First"));
    bool completed = false;
    // A failed load logs an error instead of calling back, so a caller cannot count on the
    // completion to run.
    engine.LoadScene("Nowhere", [&] { completed = true; });
    engine.Frame(0.0f);
    EXPECT_FALSE(completed);
    EXPECT_NE(engine.FindRoot("first"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Scene 'Nowhere' could not be loaded"));
}

TEST(StartupCallTest, RunsOnce) {
    // Static, so the lambda can count without capturing anything.
    static int runs = 0;
    RegisterStartupCall([] { ++runs; });
    RunStartupCalls();
    RunStartupCalls();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace pf
