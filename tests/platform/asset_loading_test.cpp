// Scene and template files: bad files are reported and never half-loaded; templates are cached.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <typeindex>

#include "platform/core/engine.h"
#include "platform/core/serialize.h"
#include "platform/io/asset_library.h"
#include "platform/base/log.h"
#include "tests/platform/serialize_test_support.h"

namespace pf::testing {
namespace {

// A scene whose object "Root/Child" carries the given behaviours.
std::string SceneWithChild(const std::string& behaviours) {
    // The argument is pasted between the list's brackets unchecked, so it may be empty, one JSON
    // object or several with commas. The child sits under a root so that messages have to give a
    // full path, Root/Child.
    return R"({"objects": [{"name": "Root", "children": [{"name": "Child", "behaviours": [)" + behaviours + "]}]}]}";
}
// A chain of objects `depth` deep.
std::string Nested(int depth) {
    // The first loop opens an object and its children list per level and the second closes them in
    // reverse. Nested(1) gives one object N with an empty children list.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}
// A field value nested `depth` lists deep.
std::string DeepList(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }
// Takes the inside of the fields object as raw JSON, such as a quoted name, a colon and a value.
// Faults in it are reported as AllKinds followed by the field's name.
std::string ChildFields(const std::string& fields) { return SceneWithChild(R"({"type": "AllKinds", "fields": {)" + fields + "}}"); }

// Each test starts with the scene Good running and one known object in it, so a failed load can be
// shown to have changed nothing.
class AssetLoading : public ::testing::Test {
protected:
    AssetLoading() : library(assets.Root()) {
        // Attaching comes before the first load, since the engine gets its scene files from this
        // library.
        library.AttachTo(engine);
        assets.Write("scenes/Good.json", R"({"objects": [{"name": "Keeper", "behaviours": [{"type": "NoFields"}]}]})");
        EXPECT_TRUE(engine.LoadSceneNow("Good"));
        keeper = engine.FindRoot("Keeper");
    }

    // All the parts must occur in one and the same Error line; parts spread over two lines do not
    // count, and neither do lines of another level. An empty list of parts would match any Error
    // line.
    bool Logged(const std::vector<std::string>& parts) const {
        for (const auto& line : log.lines) {
            if (line.level != LogLevel::Error) continue;
            bool all = true;
            for (const auto& part : parts) all = all && line.message.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    // The name alone would not show that Good was left running rather than loaded again, so the
    // handle to its original object must still be live. A root named Root would be a leftover of a
    // bad file, as most cases use that name.
    void ExpectGoodSceneUntouched() {
        ASSERT_NE(engine.ActiveScene(), nullptr);
        EXPECT_EQ(engine.ActiveScene()->name, "Good");
        ASSERT_EQ(engine.ActiveScene()->roots.size(), 1u);
        EXPECT_TRUE(keeper);
        EXPECT_EQ(engine.FindRoot("Root"), nullptr);
    }

    // The order of these members matters: assets is built first because library takes its root,
    // and engine is destroyed before the library attached to it. All of them, log included, exist
    // before the constructor's body loads the first scene.
    TempAssets assets;
    AssetLibrary library;
    Engine engine;
    LogCapture log;
    Handle<SceneObject> keeper;
};

// One row of the table of bad scenes; fault is only a label shown when the row fails.
struct BadFile {
    const char* fault;
    std::string text;  // of scenes/Bad.json; empty: no such file
    std::vector<std::string> logged;  // parts of one error line
};

TEST_F(AssetLoading, BadSceneFilesAreReportedAndLeaveTheRunningSceneAsItIs) {
    // The file lies beside the assets root, not in it, and takes its name from the root so that it
    // does not clash with another run's file.
    const std::string outside = (assets.Root().parent_path() / (assets.Root().filename().string() + "-outside.json")).string();
    std::ofstream(outside) << R"({"root": {"name": "Outside"}})";
    // The link's own path looks like any template's, so only following it shows that it leaves the
    // folder. Its target is a well-formed template, so a refusal cannot be put down to bad
    // content.
    std::filesystem::create_symlink(outside, assets.Root() / "templates" / "escape.json");

    // The two depth limits are told apart by size. Nested(100) opens two brackets per object plus
    // two outside, 202 in all, which passes the JSON limit of 256 and meets the limit of 64
    // objects. Nested(100000) and the list of 120000 are stopped earlier, by the JSON reader.
    const BadFile cases[] = {
        {"missing file", "", {"scenes/Bad.json: no such file"}},
        {"not JSON", R"({"objects": [)", {"scenes/Bad.json: not JSON", "line 1"}},
        {"not a scene", R"({"objects": {}})", {"scenes/Bad.json: a scene file is an object"}},
        {"an object that is not one", R"({"objects": [{"name": "A"}, 5]})", {"scenes/Bad.json: field objects[1]: expected an object"}},
        {"objects nested too deep", Nested(100), {"nested more than 64 deep"}},
        {"a field nested far too deep", ChildFields(R"("weights": )" + DeepList(120000)),
         {"scenes/Bad.json: not JSON", "nested more than 256 deep"}},
        {"objects nested far too deep", Nested(100000), {"scenes/Bad.json: not JSON", "nested more than 256 deep"}},
        {"unknown behaviour type", SceneWithChild(R"({"type": "AllKnids"})"),
         {"scenes/Bad.json: object \"Root/Child\", field behaviours[0]: unknown behaviour type \"AllKnids\"",
          "did you mean \"AllKinds\""}},
        {"unknown field", ChildFields(R"("cuont": 1)"),
         {"scenes/Bad.json: object \"Root/Child\", field AllKinds.cuont: no such field", "did you mean \"count\""}},
        {"unknown object key", R"({"objects": [{"name": "Root", "children": [{"name": "Other", "postion": [1, 2]}]}]})",
         {"object \"Root/Other\", field postion", "did you mean \"position\""}},
        {"wrong value type", ChildFields(R"("count": "seven")"),
         {"object \"Root/Child\", field AllKinds.count: expected a whole number, found a string"}},
        {"wrong entry in a list", ChildFields(R"("weights": [1, "x"])"),
         {"object \"Root/Child\", field AllKinds.weights[1]: expected a number"}},
        {"number out of range", ChildFields(R"("small": 300)"), {"field AllKinds.small: number out of range"}},
        {"unknown enum name", ChildFields(R"("mood": "Happy")"),
         {"field AllKinds.mood: unknown name \"Happy\" (one of Calm, Cross)"}},
        {"wrong list length", ChildFields(R"("bounds": [1, 2, 3])"),
         {"field AllKinds.bounds: expected a list of 4, found 3"}},
        {"reference to nothing", ChildFields(R"("chunks": [null, {"ref": "Root/Nobody"}])"),
         {"object \"Root/Child\", field AllKinds.chunks[1]: reference \"Root/Nobody\" names no object"}},
        {"reference to a behaviour that is not there", ChildFields(R"("peer": {"ref": "Root"})"),
         {"field AllKinds.peer: object \"Root\" has no behaviour that fits"}},
        {"template path climbing out", ChildFields(R"("spawn": "templates/../../outside.json")"),
         {"object \"Root/Child\", field AllKinds.spawn", "leaves the assets folder"}},
        {"absolute template path", ChildFields(R"("spawns": ["/etc/hostname"])"),
         {"field AllKinds.spawns[0]", "is absolute"}},
        {"template symlinked out", ChildFields(R"("spawn": "templates/escape.json")"),
         {"field AllKinds.spawn", "leads out of the assets folder"}},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.fault);
        // Clears what earlier rows logged, which could otherwise satisfy this row's expected
        // parts.
        log.Clear();
        // Removing the previous row's file keeps a row with empty text a true case of a missing
        // file.
        std::filesystem::remove(assets.Root() / "scenes" / "Bad.json");
        if (!c.text.empty()) assets.Write("scenes/Bad.json", c.text);
        bool completed = false;
        // Goes through the request with a callback, where other tests use LoadSceneNow. After a
        // full frame the callback must not have run, as it would tell the caller that the scene is
        // there.
        engine.LoadScene("Bad", [&] { completed = true; });
        engine.Frame(1.0f / 60.0f);
        EXPECT_FALSE(completed);
        EXPECT_TRUE(Logged(c.logged)) << ::testing::PrintToString(log.Messages());
        // Checked after each row, so a row that damages the running scene is named by the trace
        // instead of showing up later.
        ExpectGoodSceneUntouched();
    }
    // Removed by hand because it lies outside the temporary assets root.
    std::filesystem::remove(outside);
}

TEST_F(AssetLoading, VeryLongUnknownNamesAreCutShortInMessages) {
    // Long enough that a message quoting it whole would be far over the limit of 1000 checked
    // below, while the first letters and the byte count must still appear.
    const std::string longName(300000, 'q');
    const struct {
        const char* fault;
        std::string text;
        const char* logged;
    } cases[] = {
        {"behaviour type", SceneWithChild(R"({"type": ")" + longName + R"("})"), "unknown behaviour type \"qqq"},
        {"object key", R"({"objects": [{"name": "A", ")" + longName + R"(": 1}]})", "no such key"},
        {"field", ChildFields("\"" + longName + "\": 1"), "no such field"},
        {"enum name", ChildFields(R"("mood": ")" + longName + "\""), "unknown name \"qqq"},
        {"reference", ChildFields(R"("peer": {"ref": ")" + longName + "\"}"), "reference \"qqq"},
        {"object name in a path", R"({"objects": [{"name": ")" + longName + R"(", "children": [5]}]})", "expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        log.Clear();
        assets.Write("scenes/Long.json", c.text);
        EXPECT_FALSE(engine.LoadSceneNow("Long"));
        // Stops the test if nothing was logged, since lines[0] is read next.
        ASSERT_FALSE(log.lines.empty());
        // Prints only the first 300 characters on failure, so a message that was not cut does not
        // flood the test output.
        EXPECT_NE(log.lines[0].message.find(c.logged), std::string::npos) << log.lines[0].message.substr(0, 300);
        EXPECT_NE(log.lines[0].message.find("(300000 bytes)"), std::string::npos) << log.lines[0].message.substr(0, 300);
        // Covers every line, not just the first, so a follow-up message cannot repeat the name in
        // full.
        for (const auto& line : log.lines) EXPECT_LT(line.message.size(), 1000u);
    }
}

// A bad template is milder than a bad scene: the scene still loads, and the field that named the
// template is null.
TEST_F(AssetLoading, ATemplateThatCannotLoadCountsAsMissingAndIsReportedOnce) {
    assets.Write("templates/broken.json", R"({"root": {"name": "B", "behaviours": [{"type": "Nope"}]}})");
    assets.Write("scenes/Uses.json", ChildFields(R"("spawn": "templates/gone.json", "spawns": ["templates/broken.json"])"));
    ASSERT_TRUE(engine.LoadSceneNow("Uses"));
    const auto* k = engine.FindObjectOfType<AllKinds>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->spawn, nullptr);
    // The list keeps a null entry for the failed template instead of dropping it, so later entries
    // would not shift to other indexes.
    ASSERT_EQ(k->spawns.size(), 1u);
    EXPECT_EQ(k->spawns[0], nullptr);
    EXPECT_TRUE(Logged({"templates/gone.json: no such file"}));
    // Two errors belong to this one fault: the template's own, which says what is wrong in it, and
    // the scene's below, which says which field wanted it.
    EXPECT_TRUE(Logged({"templates/broken.json: object \"B\", field behaviours[0]: unknown behaviour type \"Nope\""}));
    EXPECT_TRUE(Logged({"scenes/Uses.json: object \"Root/Child\", field AllKinds.spawns[0]: template \"templates/broken.json\" "
                        "could not be loaded"}));

    log.Clear();
    // The second load finds the failure remembered, so the template's own error is not repeated,
    // but the scene's error is logged again because the scene file is read anew.
    ASSERT_TRUE(engine.LoadSceneNow("Uses"));
    EXPECT_FALSE(Logged({"templates/broken.json: object"}));  // parsed once, failure included
    EXPECT_TRUE(Logged({"scenes/Uses.json", "templates/broken.json\" could not be loaded"}));
}

TEST_F(AssetLoading, FilesMayNameEveryPlatformBehaviourThoughThisProgramRegistersNoneItself) {
    const std::vector<std::string> types = {"BoxCollider", "CircleCollider", "RigidBody", "Camera", "SpriteRenderer",
                                            "LineRenderer", "Light2D", "ParticleEffect", "UiCanvas",
                                            "PointerHitTester", "LayoutRect", "VisibilityGroup", "Image", "TextLabel",
                                            "LegacyTextLabel", "Button", "PointerTrigger", "Toggle", "Slider",
                                            "InputField", "ScrollView"};
    // Builds one root per type and names it after the type, so each can be looked up again below.
    // The comma goes before every entry but the first, as JSON allows none at the end.
    std::string objects;
    for (const std::string& type : types)
        objects += std::string(objects.empty() ? "" : ", ") + R"({"name": ")" + type + R"(", "behaviours": [{"type": ")" +
                   type + R"("}]})";
    assets.Write("scenes/Every.json", R"({"objects": [)" + objects + "]}");
    ASSERT_TRUE(engine.LoadSceneNow("Every"));
    for (const std::string& type : types) {
        SceneObject* object = engine.FindRoot(type);
        ASSERT_NE(object, nullptr) << type;
        const BehaviourType* registered = FindBehaviourType(type);
        ASSERT_NE(registered, nullptr) << type;
        ASSERT_FALSE(object->Behaviours().empty()) << type;
        // Bound as a reference so that typeid gives the class of the object itself and not the
        // base type of the list. A type name registered to the wrong class would fail here.
        const auto& first = *object->Behaviours().front();
        EXPECT_EQ(std::type_index(typeid(first)), registered->type) << type;
    }
}

TEST_F(AssetLoading, TemplatesAreParsedOnceAndEachInstanceGetsItsOwnReferences) {
    // The reference path starts with the template's own root name, so Pair/Mouth means the child
    // inside whichever instance is being made.
    assets.Write("templates/fish/Pair.json", R"({"root": {"name": "Pair",
        "behaviours": [{"type": "AllKinds", "fields": {"target": {"ref": "Pair/Mouth"}}}],
        "children": [{"name": "Mouth"}]}})");
    const TemplateRef first = library.LoadTemplate("templates/fish/Pair.json");
    ASSERT_NE(first, nullptr);
    // Asking twice must give the same template object, and the count of 1 below shows that no
    // second copy was stored.
    EXPECT_EQ(library.LoadTemplate("templates/fish/Pair.json"), first);
    EXPECT_EQ(library.CachedTemplateCount(), 1u);
    EXPECT_EQ(first->path, "templates/fish/Pair.json");

    SceneObject* a = engine.Instantiate(*first);
    SceneObject* b = engine.Instantiate(*first);
    // Each target must be the first child of its own instance. If references were resolved once
    // for the template, both would point to the same object.
    EXPECT_EQ(a->GetBehaviour<AllKinds>()->target.Get(), &a->GetTransform().Child(0)->Owner());
    EXPECT_EQ(b->GetBehaviour<AllKinds>()->target.Get(), &b->GetTransform().Child(0)->Owner());
}

// Only the inner reference is refused: the template itself loads and can be instantiated, with the
// field that named it left null.
TEST_F(AssetLoading, ATemplateNamingItselfIsRefusedWithoutEndlessLoading) {
    assets.Write("templates/loop.json",
                 R"({"root": {"name": "L", "behaviours": [{"type": "AllKinds", "fields": {"spawn": "templates/loop.json"}}]}})");
    const TemplateRef loop = library.LoadTemplate("templates/loop.json");
    ASSERT_NE(loop, nullptr);
    // The error has to come from the loading itself, before any instance is made.
    EXPECT_TRUE(Logged({"templates/loop.json: refers back to itself"}));
    SceneObject* instance = engine.Instantiate(*loop);
    EXPECT_EQ(instance->GetBehaviour<AllKinds>()->spawn, nullptr);
}

}  // namespace
}  // namespace pf::testing
