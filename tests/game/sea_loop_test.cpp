/*
 * Checks how a sea of stacked chunks follows a camera: a chunk left too far above goes below the
 * lowest one, and a chunk too far below goes above the highest. Tests build the sea with
 * MakeSea(), tune its fields, call Start(), then place the camera and run a frame, which moves one
 * chunk at most. Further cases cover the estimate of the chunk height, empty entries, and the
 * single shared instance with its handover after destruction.
 */
#include <gtest/gtest.h>

#include "tests/frame_step.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Script/Env/LoopSea.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"

namespace deepline {
namespace {


// A sea object at height 0 with chunks at the given heights (none for an empty entry) and a
// camera. The sea is set up when Start() activates it, so fields can be tuned first.
class LoopSeaTest : public testing::Test {
protected:
    // An empty entry keeps its place in the list as null, so chunk indexes match `heights`. The
    // sea object stands at 0, which makes local and world heights equal.
    LoopSea& MakeSea(const std::vector<std::optional<float>>& heights) {
        seaObject = engine.CreateObject("LoopSea");
        seaObject->SetActive(false);
        sea = seaObject->AddBehaviour<LoopSea>();
        for (size_t i = 0; i < heights.size(); ++i) {
            if (!heights[i]) {
                sea->loopSeaChunks.push_back(nullptr);
                continue;
            }
            pf::SceneObject* chunk = engine.CreateObject("Chunk" + std::to_string(i), &seaObject->GetTransform());
            // The x of 3 and z of 1 let a test see that recycling changes the height alone.
            chunk->GetTransform().SetLocalPosition({3.0f, *heights[i], 1.0f});
            sea->loopSeaChunks.push_back(chunk);
        }
        sea->Cam = camera;
        return *sea;
    }
    void Start() { seaObject->SetActive(true); }
    void PlaceCamera(float y) { camera->GetTransform().SetPosition({0.0f, y, -10.0f}); }
    float HeightOf(size_t chunk) const { return sea->loopSeaChunks[chunk]->GetTransform().Position().y; }
    // Leaves out empty entries, so places in the result match chunk indexes only when the list has
    // none; use HeightOf() otherwise.
    std::vector<float> Heights() const {
        std::vector<float> out;
        for (const auto& chunk : sea->loopSeaChunks)
            if (chunk) out.push_back(chunk->GetTransform().Position().y);
        return out;
    }

    pf::Engine engine;
    pf::SceneObject* camera = engine.CreateObject("Camera");
    pf::SceneObject* seaObject = nullptr;
    LoopSea* sea = nullptr;
};

struct MoveCase {
    std::string name;
    float cycleDistance;
    float activateDistance;
    float cameraY;
    std::vector<float> expected;  // chunk heights after one frame, authored order
};

class LoopSeaMoveTest : public LoopSeaTest, public testing::WithParamInterface<MoveCase> {};

// Chunks at 0, -10, -20, -30 with chunkHeight 10 and the sea object at 0.
TEST_P(LoopSeaMoveTest, OneFrameMovesAtMostTheRightChunk) {
    const MoveCase& c = GetParam();
    LoopSea& s = MakeSea({0.0f, -10.0f, -20.0f, -30.0f});
    s.chunkHeight = 10.0f;
    s.cycleDistance = c.cycleDistance;
    s.activateDistance = c.activateDistance;
    Start();
    PlaceCamera(c.cameraY);
    engine.Frame(kFrame);
    EXPECT_EQ(Heights(), c.expected);
}

// A chunk must be strictly past the distance: with 20, the top at 0 stays for a camera at -20. The
// landing height comes from chunkHeight, so with 25 and a camera at -25.5 the top still lands at
// -30 - 10 = -40. At -15 the top is 15 above and the bottom 15 below, and the top wins. The
// activate distance is measured from the sea object, here at 0, and must be exceeded as well.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, LoopSeaMoveTest,
    testing::Values(
        MoveCase{"TopExactlyAtThresholdStays", 20, 0, -20.0f, {0, -10, -20, -30}},
        MoveCase{"BottomExactlyAtThresholdStays", 20, 0, -10.0f, {0, -10, -20, -30}},
        MoveCase{"TopPastThresholdGoesBelowStack", 0, 0, -10.5f, {-40, -10, -20, -30}},
        MoveCase{"BottomPastThresholdGoesAboveStack", 0, 0, 5.0f, {0, -10, -20, 10}},
        MoveCase{"CameraGoingDownIsTestedFirst", 0, 0, -15.0f, {-40, -10, -20, -30}},
        MoveCase{"CycleDistanceDecidesWhenNotWhere", 25, 0, -25.5f, {-40, -10, -20, -30}},
        MoveCase{"WithinCycleDistanceNothingMoves", 25, 0, -25.0f, {0, -10, -20, -30}},
        MoveCase{"WithinActivateDistanceNothingMoves", 0, 50, -50.0f, {0, -10, -20, -30}},
        MoveCase{"PastActivateDistanceRecycles", 0, 50, -50.5f, {-40, -10, -20, -30}}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(LoopSeaTest, DescendingCameraRecyclesTheTopChunkWithoutGapOrOverlap) {
    LoopSea& s = MakeSea({0.0f, -10.0f, -20.0f, -30.0f});
    s.activateDistance = 0.0f;
    Start();
    int moves = 0;
    for (float y = 0.0f; y > -300.0f; y -= 0.7f) {
        PlaceCamera(y);
        // Taken before the frame, because the move is predicted from the old stack: its top must
        // land one chunk height below its lowest.
        const std::vector<float> before = Heights();
        const auto top = static_cast<size_t>(std::max_element(before.begin(), before.end()) - before.begin());
        const float lowest = *std::min_element(before.begin(), before.end());
        engine.Frame(kFrame);
        if (before[top] - y > 10.0f) {
            ASSERT_FLOAT_EQ(HeightOf(top), lowest - 10.0f) << "camera " << y;
            ++moves;
        }
        std::vector<float> heights = Heights();
        std::sort(heights.begin(), heights.end());
        for (size_t i = 1; i < heights.size(); ++i) ASSERT_FLOAT_EQ(heights[i] - heights[i - 1], 10.0f) << "camera " << y;
    }
    // Each counted move puts the top chunk under the stack, and the camera ends near -299.6, so
    // keeping up from 0 takes at least 29 of them.
    EXPECT_GE(moves, 29);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sea->loopSeaChunks[i]->GetTransform().Position().x, 3.0f);
        EXPECT_EQ(sea->loopSeaChunks[i]->GetTransform().Position().z, 1.0f);
    }
}

TEST_F(LoopSeaTest, EqualHeightsFavourTheChunkNearerTheFront) {
    LoopSea& s = MakeSea({0.0f, 0.0f, -10.0f});
    // Has to be set here: the first two chunks are both at 0, so an estimate from them would find
    // no spacing.
    s.chunkHeight = 10.0f;
    s.activateDistance = 0.0f;
    Start();
    PlaceCamera(-10.5f);
    engine.Frame(kFrame);
    // Both chunks at 0 are 10.5 above the camera; the earlier one in the list is taken and lands
    // at -10 - 10 = -20.
    EXPECT_EQ(Heights(), (std::vector<float>{-20, 0, -10}));
}

struct EstimateCase {
    std::string name;
    std::vector<std::optional<float>> heights;
    float authored;
    float expected;
};

class LoopSeaEstimateTest : public LoopSeaTest, public testing::WithParamInterface<EstimateCase> {};

TEST_P(LoopSeaEstimateTest, ChunkHeightIsSettledAtCreation) {
    const EstimateCase& c = GetParam();
    MakeSea(c.heights).chunkHeight = c.authored;
    Start();
    EXPECT_FLOAT_EQ(sea->chunkHeight, c.expected);
}

// The estimate is the gap between the first two chunks that are not empty: 5 and -7 give 12, and
// -40 plays no part. The sign is dropped, so 0 and 8 give 8. A single chunk falls back to 10, and
// an authored 7 stands although the chunks are 12 apart.
INSTANTIATE_TEST_SUITE_P(
    Estimate, LoopSeaEstimateTest,
    testing::Values(EstimateCase{"FirstTwoUsableChunks", {std::nullopt, 5.0f, std::nullopt, -7.0f, -40.0f}, 0, 12},
                    EstimateCase{"OneUsableChunk", {std::nullopt, 5.0f}, 0, 10},
                    EstimateCase{"NegativeMeansEstimate", {0.0f, 8.0f}, -1, 8},
                    EstimateCase{"AuthoredValueKept", {0.0f, 12.0f}, 7, 7}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(LoopSeaTest, EmptyEntriesAreSkippedButStillReturned) {
    LoopSea& s = MakeSea({std::nullopt, 0.0f, std::nullopt, -10.0f});
    s.activateDistance = 0.0f;
    Start();
    PlaceCamera(-10.5f);
    engine.Frame(kFrame);
    ASSERT_EQ(s.GetChunks().size(), 4u);
    EXPECT_FALSE(s.GetChunks()[0]);
    EXPECT_FALSE(s.GetChunks()[2]);
    EXPECT_FLOAT_EQ(HeightOf(1), -20.0f);
    EXPECT_FLOAT_EQ(HeightOf(3), -10.0f);
}

// The one chunk is both top and bottom of the stack, so it hops by its own height: once the camera
// passes -10 it goes from 0 to -10. The second loop checks the same on the way up.
TEST_F(LoopSeaTest, LoneChunkStaysWithTheCamera) {
    LoopSea& s = MakeSea({0.0f});
    s.activateDistance = 0.0f;
    Start();
    for (float y = 0.0f; y > -100.0f; y -= 0.7f) {
        PlaceCamera(y);
        engine.Frame(kFrame);
        ASSERT_LE(std::abs(HeightOf(0) - y), 10.0f) << "camera " << y;
    }
    for (float y = -100.0f; y < 0.0f; y += 0.7f) {
        PlaceCamera(y);
        engine.Frame(kFrame);
        ASSERT_LE(std::abs(HeightOf(0) - y), 10.0f) << "camera " << y;
    }
}

TEST_F(LoopSeaTest, SeaWithoutChunksWarnsAndStaysAsAuthored) {
    pf::LogCapture log;
    LoopSea& s = MakeSea({std::nullopt});
    Start();
    EXPECT_TRUE(log.Has(pf::LogLevel::Warning, "LoopSea 未包含任何有效的海块 Transform。"));
    EXPECT_EQ(&s, LoopSea::Instance());
    PlaceCamera(-500.0f);
    engine.Frame(kFrame);  // nothing to move, nothing to fail
}

TEST_F(LoopSeaTest, SecondSeaRemovesItselfAndTheFirstKeepsRecycling) {
    LoopSea& first = MakeSea({0.0f, -10.0f});
    first.activateDistance = 0.0f;
    Start();
    pf::LogCapture log;
    pf::SceneObject* other = engine.CreateObject("OtherSea");
    other->AddBehaviour<LoopSea>();
    EXPECT_TRUE(log.Has(pf::LogLevel::Warning, "检测到多个 LoopSea 实例，仅保留第一个。"));
    // The frame lets the removal finish. What goes is the second component; the object it was
    // added to stays.
    engine.Frame(kFrame);
    EXPECT_EQ(LoopSea::Instance(), &first);
    EXPECT_FALSE(other->TornDown());
    EXPECT_EQ(other->GetBehaviour<LoopSea>(), nullptr);

    PlaceCamera(-10.5f);
    engine.Frame(kFrame);
    EXPECT_EQ(Heights(), (std::vector<float>{-20, -10}));
}

TEST_F(LoopSeaTest, SeaOfANewSceneTakesOverFromADestroyedOne) {
    MakeSea({0.0f});
    Start();
    // Destroying the first sea must empty the instance slot, or the next one would count as a
    // second and remove itself. `seaObject` and `sea` must not be used after this.
    engine.DestroyNow(seaObject);
    EXPECT_EQ(LoopSea::Instance(), nullptr);
    LoopSea* next = engine.CreateObject("NextSea")->AddBehaviour<LoopSea>();
    EXPECT_EQ(LoopSea::Instance(), next);
}

}  // namespace
}  // namespace deepline
