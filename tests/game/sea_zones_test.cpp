/*
 * Checks that a looping sea takes its colours from the hook's depth and its scenery from where
 * each chunk lies. The fixture builds a sea with two chunks and a separate hook, sets every field
 * while the sea object is inactive, and activates it last. Some tests ask the zone lookups
 * directly for a depth; the others move the hook or a chunk, run one frame, and read the colours
 * and active flags back from the chunk's children. Depth counts downwards as a positive number, so
 * it is the negated y of a position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Script/Env/LoopSea.h"
#include "Script/Env/SeaZones.h"
#include "platform/core/engine.h"
#include "platform/math/color.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite.h"

namespace deepline {
namespace {

const pf::Color kBlue{0.0f, 0.4f, 0.8f, 1.0f};
const pf::Color kViolet{0.4f, 0.0f, 0.8f, 1.0f};

// A looping sea of two chunks, each with water, plankton and the scenery of two zones; three zones,
// the middle one without scenery of its own.
class SeaZonesTest : public testing::Test {
protected:
    SeaZonesTest() {
        seaObject->SetActive(false);
        sea = seaObject->AddBehaviour<LoopSea>();
        sea->chunkHeight = 20.0f;
        sea->activateDistance = 1e9f;  // the chunks stay where the test puts them
        // The two positions are one chunkHeight (20) apart, so the chunks adjoin without a gap or
        // an overlap.
        for (float y : {-10.0f, -30.0f}) sea->loopSeaChunks.push_back(MakeChunk(y));
        zones = seaObject->AddBehaviour<SeaZones>();
        zones->target = hook;
        zones->blendDepth = 10.0f;
        // Listed from the top down. Twilight has two different colours on purpose:
        // PlanktonColorAt(100) gives violet, which shows that it reads the second one, while the
        // first is still blue.
        zones->zones = {{"Sunlit", 0.0f, kBlue, kBlue, "Reef"},
                        {"Twilight", 100.0f, kBlue, kViolet, ""},
                        {"Midnight", 300.0f, kViolet, kViolet, "Vents"}};
        seaObject->SetActive(true);
    }
    pf::SceneObject* MakeChunk(float y) {
        pf::SceneObject* chunk = engine.CreateObject("Chunk", &seaObject->GetTransform());
        chunk->GetTransform().SetPosition({0.0f, y, 0.0f});
        pf::SceneObject* water = engine.CreateObject("Water", &chunk->GetTransform());
        // The brightness of 0.3 differs from the 0.8 of both zone colours, so a tint that
        // overwrote it would be noticed.
        water->AddBehaviour<pf::SpriteRenderer>()->color = pf::ColorFromHSV(0.1f, 0.5f, 0.3f);
        engine.CreateObject("Plankton", &chunk->GetTransform())->AddBehaviour<pf::ParticleEffect>();
        engine.CreateObject("Reef", &chunk->GetTransform());
        engine.CreateObject("Vents", &chunk->GetTransform());
        return chunk;
    }
    void HookAt(float depth) {
        hook->GetTransform().SetPosition({0.0f, -depth, 0.0f});
        // The move is picked up by a frame, so a chunk that a test moves beforehand is handled in
        // this same step.
        engine.Frame(0.02f);
    }
    // Looks the entry up in the list at each call, so after a test replaces an entry this gives
    // the new chunk.
    pf::SceneObject& Chunk(size_t i) { return *sea->loopSeaChunks[i].Get(); }
    // Find's result is used unchecked: name has to be one of the children that MakeChunk creates.
    bool Shows(size_t chunk, const char* name) { return Chunk(chunk).GetTransform().Find(name)->Owner().ActiveSelf(); }
    pf::Color Water(size_t chunk) {
        return Chunk(chunk).GetTransform().Find("Water")->Owner().GetBehaviour<pf::SpriteRenderer>()->color;
    }

    // The engine has to be declared before the objects, since their initialisers call it and
    // members are initialised in order of declaration.
    pf::Engine engine;
    pf::SceneObject* seaObject = engine.CreateObject("Sea");
    pf::SceneObject* hook = engine.CreateObject("Hook");
    LoopSea* sea = nullptr;
    SeaZones* zones = nullptr;
};

TEST_F(SeaZonesTest, TheZoneAtADepthRunsFromItsTopToTheNextOnesTop) {
    struct Case {
        float depth;
        int zone;
    };
    // A zone's top belongs to that zone: 99.9 is still zone 0 and 100 is zone 1. Above the surface
    // (-5) the first zone holds, and below the last top the last one does.
    for (const Case& c : std::vector<Case>{{0, 0}, {99.9f, 0}, {100, 1}, {299, 1}, {300, 2}, {5000, 2}, {-5, 0}})
        EXPECT_EQ(zones->ZoneAt(c.depth), c.zone) << c.depth << " m";
}

TEST_F(SeaZonesTest, TheTintRunsIntoTheNextZoneOverTheBlendAboveItsTop) {
    EXPECT_EQ(zones->PlanktonColorAt(80.0f), kBlue);
    EXPECT_EQ(zones->PlanktonColorAt(90.0f), kBlue);
    // The blend of 10 above the top at 100 starts at 90, so 95 is halfway: red goes from 0 to 0.4
    // and green from 0.4 to 0, which makes both 0.2.
    const pf::Color half = zones->PlanktonColorAt(95.0f);
    EXPECT_FLOAT_EQ(half.r, 0.2f);
    EXPECT_FLOAT_EQ(half.g, 0.2f);
    EXPECT_EQ(zones->PlanktonColorAt(100.0f), kViolet);
    EXPECT_EQ(zones->PlanktonColorAt(4000.0f), kViolet);
}

TEST_F(SeaZonesTest, EveryChunksWaterTakesTheHooksZoneHueButKeepsItsShadedBrightness) {
    // Both chunks lie at -10 and -30, well inside the blue zone, so violet water here proves that
    // the tint follows the hook and not the chunk.
    HookAt(350.0f);
    for (size_t i = 0; i < 2; ++i) {
        float h, s, v, zh, zs, zv;
        pf::ColorToHSV(Water(i), h, s, v);
        pf::ColorToHSV(kViolet, zh, zs, zv);
        EXPECT_NEAR(h, zh, 1e-4f);
        EXPECT_NEAR(s, zs, 1e-4f);
        EXPECT_NEAR(v, 0.3f, 1e-4f);
    }
    const auto* plankton = Chunk(0).GetTransform().Find("Plankton")->Owner().GetBehaviour<pf::ParticleEffect>();
    EXPECT_EQ(plankton->startColor, kViolet);
    EXPECT_EQ(plankton->endColor.a, 0.0f);
}

TEST_F(SeaZonesTest, EachChunkShowsOnlyTheSceneryOfTheZoneItLiesIn) {
    HookAt(0.0f);
    EXPECT_TRUE(Shows(0, "Reef"));
    EXPECT_FALSE(Shows(0, "Vents"));
    // Carried down to the midnight zone (the sea moves chunks so): the vents, not the reef.
    Chunk(1).GetTransform().SetPosition({0.0f, -310.0f, 0.0f});
    HookAt(300.0f);
    EXPECT_FALSE(Shows(1, "Reef"));
    EXPECT_TRUE(Shows(1, "Vents"));
    // In a zone with no scenery of its own, neither.
    Chunk(0).GetTransform().SetPosition({0.0f, -150.0f, 0.0f});
    HookAt(150.0f);
    EXPECT_FALSE(Shows(0, "Reef"));
    EXPECT_FALSE(Shows(0, "Vents"));
}

// The parts of a chunk are found once, not every frame: a chunk that takes another's place in the
// looping sea's list is looked at afresh.
TEST_F(SeaZonesTest, AChunkTakingAnothersPlaceIsTintedAndShowsItsOwnZonesScenery) {
    // This frame lets the sea find the parts of the first chunk, which are then out of date once
    // the entry is replaced.
    HookAt(350.0f);
    pf::SceneObject* gone = &Chunk(0);
    // The entry is replaced before the old chunk is destroyed, so the list does not hold a
    // destroyed object.
    sea->loopSeaChunks[0] = MakeChunk(-10.0f);
    engine.Destroy(gone);
    HookAt(360.0f);
    float h, s, v, zh, zs, zv;
    pf::ColorToHSV(Water(0), h, s, v);
    pf::ColorToHSV(kViolet, zh, zs, zv);
    EXPECT_NEAR(h, zh, 1e-4f);
    EXPECT_NEAR(s, zs, 1e-4f);
    EXPECT_EQ(Chunk(0).GetTransform().Find("Plankton")->Owner().GetBehaviour<pf::ParticleEffect>()->startColor, kViolet);
    // The new chunk lies at -10 while the hook is at 360: its tint is the hook's, its scenery that
    // of its own zone.
    EXPECT_TRUE(Shows(0, "Reef"));
    EXPECT_FALSE(Shows(0, "Vents"));
}

}  // namespace
}  // namespace deepline
