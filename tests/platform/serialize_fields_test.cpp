// Serialized fields: every kind read from a file, applied to an instance and written back the same.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/io/asset_library.h"
#include "platform/io/asset_reader.h"
#include "platform/io/asset_writer.h"
#include "platform/base/log.h"
#include "tests/platform/serialize_test_support.h"

namespace pf::testing {
namespace {

// Every field of AllKinds set away from its default, in declaration order and in the form the
// writer uses, so writing the instance back must give exactly this.
constexpr const char* kAllFields = R"({
  "flag": true, "count": -12, "small": 200, "speed": 0.1, "precise": 0.125, "label": "深海 line",
  "mood": "Cross", "slot": 1, "offset": [3, -4], "point": [1, 2, 3], "bounds": [-5, 5, -1, 1],
  "tint": [0.5, 0.25, 1, 0.75], "area": [1, 2, 30, 40],
  "curve": [[0, 0], [0.5, 0.12, 1, -1], [1, 1]],
  "weights": [0.5, 2, 3.25], "triple": [7, 8, 9], "moods": ["Cross", "Calm"],
  "span": {"low": 0.5, "high": 4},
  "target": {"ref": "Holder/Chunk B"},
  "chunks": [{"ref": "Holder/Chunk A"}, null, {"ref": "Holder"}],
  "peer": {"ref": "Holder/Chunk A", "type": "MoreKinds"},
  "anyBehaviour": {"ref": "Holder/Chunk B", "type": "NoFields"},
  "spawn": "templates/a.json",
  "spawns": [null, "templates/b.json", "templates/a.json"]
})";

// The references in kAllFields depend on these names and on the behaviours each child carries. The
// given text is pasted in as the holder's "fields" object, so it has to be a complete JSON object.
std::string HolderTemplate(const std::string& holderFields) {
    return R"({"root": {"name": "Holder", "position": [1, 2], "rotation": 90, "scale": [2, 3],
      "behaviours": [{"type": "AllKinds", "fields": )" +
           holderFields + R"(}],
      "children": [
        {"name": "Chunk A", "behaviours": [{"type": "MoreKinds", "fields": {"extra": 4, "count": 1}}]},
        {"name": "Chunk B", "active": false, "behaviours": [{"type": "NoFields", "enabled": false}]}]}})";
}

// Gives each test its own assets folder, library, engine and log capture. The order of the members
// matters: the library is built from the folder's path, so assets must be declared before it.
class SerializeFields : public ::testing::Test {
protected:
    SerializeFields() : library(assets.Root()) {
        // kAllFields names these two files, so they must exist before a template using it is read.
        assets.Write("templates/a.json", R"({"root": {"name": "A"}})");
        assets.Write("templates/b.json", R"({"root": {"name": "B"}})");
    }

    // Returns null when the text is refused; the tests then print the captured log to show why.
    // The template goes into kept so that it lives as long as the fixture does.
    SceneObject* InstanceOf(const std::string& text) {
        auto tmpl = ReadTemplateText(text, "templates/holder.json", &library);
        if (!tmpl) return nullptr;
        kept.push_back(tmpl);
        return engine.Instantiate(*tmpl);
    }

    TempAssets assets;
    AssetLibrary library;
    Engine engine;
    LogCapture log;
    std::vector<std::shared_ptr<Template>> kept;
};

TEST_F(SerializeFields, EveryKindIsAppliedAndWrittenBackUnchanged) {
    SceneObject* holder = InstanceOf(HolderTemplate(kAllFields));
    ASSERT_NE(holder, nullptr) << ::testing::PrintToString(log.Messages());
    auto* k = holder->GetBehaviour<AllKinds>();
    ASSERT_NE(k, nullptr);
    // Children keep the order of the file, so index 0 is Chunk A and index 1 is Chunk B.
    SceneObject* chunkA = &holder->GetTransform().Child(0)->Owner();
    SceneObject* chunkB = &holder->GetTransform().Child(1)->Owner();

    EXPECT_TRUE(k->flag);
    EXPECT_EQ(k->count, -12);
    // 200 does not fit a signed byte, so this also shows that the field is read as unsigned.
    EXPECT_EQ(k->small, 200);
    EXPECT_FLOAT_EQ(k->speed, 0.1f);
    EXPECT_EQ(k->label, "深海 line");
    EXPECT_EQ(k->mood, Mood::Cross);
    EXPECT_EQ(k->slot, Slot::Second);
    EXPECT_EQ(k->bounds, Vec4(-5, 5, -1, 1));
    EXPECT_EQ(k->tint, (Color{0.5f, 0.25f, 1.0f, 0.75f}));
    EXPECT_EQ(k->area, (Rect{1, 2, 30, 40}));
    EXPECT_FLOAT_EQ(k->curve.Evaluate(0.5f), 0.12f);
    // A key may have two numbers or four. In the middle key [0.5, 0.12, 1, -1] the last one is the
    // outgoing tangent.
    EXPECT_FLOAT_EQ(k->curve.Keys()[1].outTangent, -1.0f);
    EXPECT_EQ(k->triple, (std::array<int, 3>{7, 8, 9}));
    EXPECT_EQ(k->moods, (std::vector<Mood>{Mood::Cross, Mood::Calm}));
    EXPECT_FLOAT_EQ(k->span.high, 4.0f);
    // References land on this instance's own objects, empty entries stay empty.
    EXPECT_EQ(k->target.Get(), chunkB);
    ASSERT_EQ(k->chunks.size(), 3u);
    EXPECT_EQ(k->chunks[0].Get(), chunkA);
    EXPECT_FALSE(k->chunks[1]);
    EXPECT_EQ(k->chunks[2].Get(), holder);
    // Chunk A carries a MoreKinds, which derives from AllKinds, so a handle to the base type
    // accepts it. The "type" in the file tells which behaviour of the object is meant.
    EXPECT_EQ(k->peer.Get(), chunkA->GetBehaviour<MoreKinds>());
    EXPECT_EQ(k->anyBehaviour.Get(), chunkB->GetBehaviour<NoFields>());
    // Compares references, not contents: the field must hold the very template the library hands
    // out for that path.
    EXPECT_EQ(k->spawn, library.LoadTemplate("templates/a.json"));
    ASSERT_EQ(k->spawns.size(), 3u);
    EXPECT_EQ(k->spawns[0], nullptr);
    EXPECT_EQ(k->spawns[1]->root.name, "B");
    EXPECT_EQ(k->spawns[2], k->spawn);  // parsed once, shared

    // Object flags, behaviour flags and transforms.
    EXPECT_EQ(chunkA->GetBehaviour<MoreKinds>()->extra, 4);
    EXPECT_FALSE(chunkB->ActiveSelf());
    EXPECT_FALSE(chunkB->GetBehaviour<NoFields>()->Enabled());
    // The file gives two numbers for position and scale; the missing z becomes 0 for the position
    // and 1 for the scale.
    EXPECT_EQ(holder->GetTransform().LocalPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(holder->GetTransform().LocalScale(), Vec3(2, 3, 1));
    // A rotation of 90 is in degrees about z and turns the x axis onto the y axis. The tolerance
    // covers float rounding.
    const Vec3 turned = RotateVector(holder->GetTransform().LocalRotation(), Vec3(1, 0, 0));
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);

    const WrittenFile written = WriteTemplateJson(*holder);
    EXPECT_TRUE(written.errors.empty()) << ::testing::PrintToString(written.errors);
    // Parsed values are compared, so spacing does not matter but numbers do. The float 0.1 has to
    // be written as 0.1; widened plainly to double it would be 0.10000000149 and differ.
    EXPECT_EQ(written.json["root"]["behaviours"][0]["fields"], Json::parse(kAllFields));
    // What was written reads back to the same file.
    auto again = ReadTemplateText(written.json.dump(), "again.json", &library);
    ASSERT_NE(again, nullptr);
    SceneObject* copy = engine.Instantiate(*again);
    // A second pass through reader, engine and writer must change nothing, which also covers
    // names, transforms and flags outside "fields".
    EXPECT_EQ(WriteTemplateJson(*copy).json, written.json);
    // Reading and writing valid data must not log anything, not even a warning.
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.Messages());
}

TEST_F(SerializeFields, FieldsLeftOutKeepTheClassDefaults) {
    // The nested span gives only "high", so its "low" has to stay at the default 1 while "high"
    // becomes 9.
    SceneObject* holder = InstanceOf(HolderTemplate(R"({"count": 3, "span": {"high": 9}})"));
    ASSERT_NE(holder, nullptr) << ::testing::PrintToString(log.Messages());
    const AllKinds defaults;
    AllKinds expected;
    expected.count = 3;
    expected.span.high = 9;
    // Both maps of the context can be empty, since neither object holds a reference that would
    // need a name.
    WriteContext ctx({}, {});
    // Comparing the written forms covers every described field at once, so a field added to
    // AllKinds is checked here without a new line.
    EXPECT_EQ(FieldsOf<AllKinds>().WriteObject(*holder->GetBehaviour<AllKinds>(), ctx),
              FieldsOf<AllKinds>().WriteObject(expected, ctx));
    // A derived type: its base's fields keep their defaults too, apart from the one set.
    const auto* more = holder->GetTransform().Child(0)->Owner().GetBehaviour<MoreKinds>();
    // The template sets count to 1 on Chunk A, where the class default is 7.
    EXPECT_EQ(more->count, 1);
    EXPECT_EQ(more->weights, defaults.weights);
    EXPECT_EQ(more->bounds, defaults.bounds);
}

TEST_F(SerializeFields, WriterLeavesOutObjectsNotSavedAndReportsReferencesItCannotName) {
    SceneObject* root = engine.CreateObject("Root");
    SceneObject* outside = engine.CreateObject("Outside");
    SceneObject* scratch = engine.CreateObject("Scratch", &root->GetTransform());
    // Marks the child as one the writer has to skip. As it is the only child, the "children" key
    // must be absent altogether.
    scratch->SetNotSaved(true);
    auto* k = root->AddBehaviour<AllKinds>();
    // The target is a live object but not part of what is written, so no path in the file could
    // name it.
    k->target = outside;
    const WrittenFile written = WriteSceneJson({root});
    EXPECT_FALSE(written.json["objects"][0].contains("children"));
    // The unnameable reference is written as null and reported in errors, so the rest of the file
    // is still produced.
    EXPECT_TRUE(written.json["objects"][0]["behaviours"][0]["fields"]["target"].is_null());
    ASSERT_EQ(written.errors.size(), 1u);
    EXPECT_NE(written.errors[0].find("Outside"), std::string::npos);
}

}  // namespace
}  // namespace pf::testing
