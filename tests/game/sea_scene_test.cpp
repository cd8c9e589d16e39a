// The gameplay scene file: it loads through the data loader with every piece of the fishing
// world wired to the others, and its sea keeps the camera's view filled all the way down and back.
#include <gtest/gtest.h>

#include "tests/assets_dir.h"
#include "tests/frame_step.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "Script/Cam/CamFollow.h"
#include "Script/Env/DarkSea.h"
#include "Script/Env/LoopSea.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/Renderer_FishWire.h"
#include "platform/core/engine.h"
#include "platform/io/asset_library.h"
#include "platform/base/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite.h"

namespace deepline {
namespace {

class GamePlaySceneTest : public testing::Test {
protected:
    void SetUp() override {
        library.AttachTo(engine);
        // A fatal failure in SetUp() keeps the test body from running, so the tests can rely on a
        // loaded scene.
        ASSERT_TRUE(engine.LoadSceneNow("GamePlay")) << ::testing::PrintToString(log.Messages());
    }

    // Declared ahead of the engine, so it is already capturing when the scene loads.
    pf::LogCapture log;
    pf::Engine engine;
    pf::AssetLibrary library{kAssetsDir};
};

TEST_F(GamePlaySceneTest, LoadsWithTheFishingWorldWiredTogether) {
    // A scene that loads with a mere warning fails here too.
    for (const auto& line : log.lines) EXPECT_EQ(line.level, pf::LogLevel::Info) << line.message;

    HookController* controller = engine.FindObjectOfType<HookController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->Data(), nullptr);
    ASSERT_NE(controller->HookPoint(), nullptr);
    ASSERT_NE(controller->RodPoint(), nullptr);
    pf::SceneObject& hook = controller->HookPoint()->Owner();
    ASSERT_EQ(hook.GetBehaviours<pf::BoxCollider>().size(), 1u) << "the authored trigger, none added";
    const pf::BoxCollider& box = *hook.GetBehaviour<pf::BoxCollider>();
    EXPECT_TRUE(box.isTrigger);
    EXPECT_LT(box.offset.y, 0.0f) << "the trigger sits on the lure, below the hook point";
    const pf::RigidBody* body = hook.GetBehaviour<pf::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetBodyType(), pf::BodyType::Kinematic);
    EXPECT_EQ(body->gravityScale, 0.0f);
    EXPECT_TRUE(body->continuousCollision);

    Renderer_FishWire* wire = engine.FindObjectOfType<Renderer_FishWire>();
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->hookPoint.Get(), &hook);
    // The wire holds a scene object and the controller hands out a transform, so the two are
    // compared by the transform's address.
    EXPECT_EQ(&wire->rodPoint->GetTransform(), controller->RodPoint());
    ASSERT_TRUE(wire->lineRenderer);

    pf::Camera* camera = pf::Camera::Main();
    ASSERT_NE(camera, nullptr);
    CamFollow* follow = camera->Owner().GetBehaviour<CamFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.Get(), &hook);

    LoopSea* sea = LoopSea::Instance();
    ASSERT_NE(sea, nullptr);
    EXPECT_EQ(sea->Cam.Get(), &camera->Owner());
    ASSERT_GE(sea->GetChunks().size(), 4u);
    for (const auto& chunk : sea->GetChunks()) {
        ASSERT_TRUE(chunk);
        // WaterSpan() below takes the same path, so each chunk needs a child named Water with a
        // sprite renderer.
        EXPECT_NE(chunk->GetTransform().Find("Water")->Owner().GetBehaviour<pf::SpriteRenderer>(), nullptr);
    }
    const std::vector<DarkSea*> shades = engine.FindObjectsOfType<DarkSea>();
    ASSERT_FALSE(shades.empty());
    for (DarkSea* shade : shades) EXPECT_EQ(shade->target.Get(), &hook);

    // The ends are compared after a frame, which lets the wire place its points from the current
    // rod and hook.
    engine.Frame(kFrame);
    const pf::LineRenderer& line = *wire->lineRenderer;
    ASSERT_GE(line.PositionCount(), 2);
    EXPECT_EQ(line.GetPosition(0), controller->RodPoint()->Position());
    EXPECT_EQ(line.GetPosition(line.PositionCount() - 1), controller->HookPoint()->Position());
}

// Lowest and highest world height the chunks' water covers.
std::pair<float, float> WaterSpan(const LoopSea& sea) {
    // Starts inverted, so the first chunk sets both ends and a list without chunks would fail both
    // checks in the test below. A sprite 10 high at world scale 2 reaches 10 to each side of its
    // centre. Only the outer edges come back, not the spacing between chunks.
    float low = 1e9f, high = -1e9f;
    for (const auto& chunk : sea.GetChunks()) {
        const pf::Transform& water = *chunk->GetTransform().Find("Water");
        const float half = water.Owner().GetBehaviour<pf::SpriteRenderer>()->size.y * water.LossyScale().y / 2;
        low = std::min(low, water.Position().y - half);
        high = std::max(high, water.Position().y + half);
    }
    return {low, high};
}

TEST_F(GamePlaySceneTest, SeaFillsTheViewOnTheWayDownAndBackUp) {
    HookController* controller = engine.FindObjectOfType<HookController>();
    ASSERT_NE(controller, nullptr);
    pf::Transform& hook = *controller->HookPoint();
    pf::Camera& camera = *pf::Camera::Main();
    const LoopSea& sea = *LoopSea::Instance();
    const float top = hook.Position().y;
    // orthographicSize is half the height of the view, so the view reaches this far above and
    // below the camera.
    const float halfView = camera.orthographicSize;

    // The hook is moved by hand at its dive speed; the camera follows it as in play.
    const float step = controller->Data()->diveSpeed * kFrame;
    // Places the hook, runs a frame so that camera and sea react, and only then reads them. An
    // ASSERT in a lambda leaves just the lambda, which is why the calls below are wrapped in
    // ASSERT_NO_FATAL_FAILURE.
    auto check = [&](float y) {
        hook.SetPosition({hook.Position().x, y, 0.0f});
        engine.Frame(kFrame);
        const float camY = camera.GetTransform().Position().y;
        const auto [low, high] = WaterSpan(sea);
        ASSERT_LE(low, camY - halfView) << "camera " << camY;
        // Water is asked for only up to height 0: with the camera at -3 and a half view of 5, it
        // must reach 0, not 2.
        ASSERT_GE(high, std::min(camY + halfView, 0.0f)) << "camera " << camY;
    };
    for (float y = top; y > -800.0f; y -= step) ASSERT_NO_FATAL_FAILURE(check(y));
    for (float y = -800.0f; y < top; y += step) ASSERT_NO_FATAL_FAILURE(check(y));
    // The hook rests at its starting height now, but the camera may still be catching up, so the
    // view is checked for 60 more frames.
    for (int settle = 0; settle < 60; ++settle) ASSERT_NO_FATAL_FAILURE(check(top));
}

}  // namespace
}  // namespace deepline
