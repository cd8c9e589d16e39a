/*
 * Feeds scene JSON to the asset reader and checks what the drawing behaviours hold afterwards. The
 * first test takes the whole path: the text becomes a scene description, the engine registers it
 * under a name and loads it, and the live behaviours are then looked up and compared with the
 * text. The second test stops at the reader, which has to refuse a misspelt enum name.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/io/asset_reader.h"
#include "platform/render/camera.h"
#include "platform/render/light2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite.h"

namespace pf {
namespace {

// Enum fields such as shape and lightType are written by name, vectors as arrays and colours as
// either a hex string or an array. The tests look behaviours up by type, so each type appears here
// once.
constexpr const char* kScene = R"({"objects": [
  {"name": "Cam", "position": [0, 0, -10], "behaviours": [
    {"type": "Camera", "fields": {"orthographicSize": 6, "backgroundColor": "#102030", "isMain": true}}]},
  {"name": "Fish", "behaviours": [
    {"type": "SpriteRenderer", "fields": {"shape": "Fish", "size": [2, 1], "color": [1, 0.5, 0, 1], "sortingOrder": 3,
                                          "flipX": true}}]},
  {"name": "Line", "behaviours": [
    {"type": "LineRenderer", "fields": {"positions": [[0, 0, 0], [1, -2, 0]], "startWidth": 0.1, "endWidth": 0.02}}]},
  {"name": "Dark", "behaviours": [{"type": "Light2D", "fields": {"lightType": "Global", "intensity": 0.1}}]},
  {"name": "Bubbles", "behaviours": [
    {"type": "ParticleEffect", "fields": {"startLifetime": {"min": 1, "max": 2.5}, "shape": "Ring", "loop": true}}]}
]})";

TEST(RenderSceneFile, DrawingBehavioursReadTheirFieldsFromSceneFiles) {
    Engine engine;
    auto description = ReadSceneText(kScene, "scenes/Test.json", nullptr);
    ASSERT_TRUE(description);
    // The lambda captures the result of the read by value, so the description stays available
    // whenever the engine asks for the scene, and each call returns a copy.
    engine.RegisterScene("Test", [description] { return *description; });
    ASSERT_TRUE(engine.LoadSceneNow("Test"));

    const Camera* camera = Camera::Main();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->orthographicSize, 6.0f);
    EXPECT_TRUE(camera->isMain);
    const auto* fish = engine.FindObjectOfType<SpriteRenderer>();
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->shape, Shape::Fish);
    EXPECT_EQ(fish->size, Vec2(2, 1));
    EXPECT_EQ(fish->sortingOrder, 3);
    EXPECT_TRUE(fish->flipX);
    const auto* line = engine.FindObjectOfType<LineRenderer>();
    ASSERT_TRUE(line);
    // Fatal on purpose: GetPosition(1) below needs two points to exist.
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vec3(1, -2, 0));
    const auto* light = engine.FindObjectOfType<Light2D>();
    ASSERT_TRUE(light);
    EXPECT_EQ(light->lightType, LightType::Global);
    const auto* effect = engine.FindObjectOfType<ParticleEffect>();
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->startLifetime.max, 2.5f);
    EXPECT_EQ(effect->shape, Shape::Ring);
}

TEST(RenderSceneFile, AnUnknownShapeNameFailsTheLoad) {
    // "Fsh" is one letter short of a real shape name. The read as a whole must fail instead of
    // falling back to a default shape.
    const char* bad = R"({"objects": [{"name": "S", "behaviours": [
        {"type": "SpriteRenderer", "fields": {"shape": "Fsh"}}]}]})";
    EXPECT_FALSE(ReadSceneText(bad, "scenes/Bad.json", nullptr));
}

}  // namespace
}  // namespace pf
