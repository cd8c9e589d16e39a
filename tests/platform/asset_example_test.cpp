// The example scene of the project's assets loads whole, references and flags included.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/io/asset_library.h"
#include "platform/base/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/toggle.h"
#include "tests/assets_dir.h"

namespace pf {
namespace {

TEST(ExampleScene, LoadsWithItsReferencesResolved) {
    // Capturing starts before the library and engine exist, so messages from attaching and loading
    // are caught as well.
    LogCapture log;
    AssetLibrary library(kAssetsDir);  // wherever the test runs from
    Engine engine;
    library.AttachTo(engine);
    ASSERT_TRUE(engine.LoadSceneNow("Example")) << ::testing::PrintToString(log.Messages());
    // A separate check from the load result, because a scene can load and still log errors, for
    // instance when a template it names is missing.
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.Messages());

    SceneObject* hud = engine.FindRoot("Hud");
    ASSERT_NE(hud, nullptr);
    Transform* mark = hud->GetTransform().Find("Sound/Mark");
    ASSERT_NE(mark, nullptr);
    // Find needs no null check here: Sound/Mark was found above, so its parent Sound exists.
    const auto* toggle = hud->GetTransform().Find("Sound")->Owner().GetBehaviour<Toggle>();
    ASSERT_NE(toggle, nullptr);
    // Compares pointers, so the reference must lead to the Image in this very scene, not merely to
    // some image.
    EXPECT_EQ(toggle->checkmark.Get(), mark->Owner().GetBehaviour<Image>());

    // The corner is saved switched off, so this also relies on Find reaching inactive children.
    Transform* corner = engine.FindRoot("Sea")->GetTransform().Find("Unlit Corner");
    ASSERT_NE(corner, nullptr);
    EXPECT_FALSE(corner->Owner().ActiveSelf());
    EXPECT_EQ(corner->LocalScale(), Vec3(2, 2, 1));
}

}  // namespace
}  // namespace pf
