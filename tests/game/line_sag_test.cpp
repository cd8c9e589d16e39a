/*
 * Checks the points a fishing line is drawn through between rod tip and hook. MakeWire() adds the
 * wire to the line object with its fields set, a frame places the points, and Points() reads them
 * back from the line renderer. The cases cover the curve, very small point counts, a hook that is
 * gone and where the line renderer comes from.
 */
#include <gtest/gtest.h>

#include "tests/frame_step.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Script/Hook/Renderer_FishWire.h"
#include "platform/core/engine.h"
#include "platform/render/line_renderer.h"

namespace deepline {
namespace {


// A rod tip at the origin and a hook 7 below it; the line sits on its own object.
class FishWireTest : public testing::Test {
protected:
    // The object is switched off while the wire is added, so setup runs with the fields already in
    // place.
    Renderer_FishWire& MakeWire(int segmentCount) {
        lineObject->SetActive(false);
        wire = lineObject->AddBehaviour<Renderer_FishWire>();
        wire->rodPoint = rod;
        wire->hookPoint = hook;
        wire->segmentCount = segmentCount;
        lineObject->SetActive(true);
        return *wire;
    }
    const std::vector<pf::Vec3>& Points() const { return wire->lineRenderer->Positions(); }

    // Declared first, since the objects below are created from it during member initialization.
    pf::Engine engine;
    pf::SceneObject* rod = engine.CreateObject("RodTip");
    pf::SceneObject* hook = engine.CreateObject("Hook");
    pf::SceneObject* lineObject = engine.CreateObject("FishLine");
    Renderer_FishWire* wire = nullptr;

    void SetUp() override { hook->GetTransform().SetPosition({0.0f, -7.0f, 0.0f}); }
};

TEST_F(FishWireTest, EndsSitOnRodAndHookAndTheMiddleSags) {
    MakeWire(8);
    engine.Frame(kFrame);
    ASSERT_EQ(Points().size(), 8u);
    EXPECT_EQ(Points()[0], (pf::Vec3{0, 0, 0}));
    EXPECT_EQ(Points()[7], (pf::Vec3{0, -7, 0}));
    // Point 3 of 8 lies 3/7 of the way down: the straight line gives -3 and the sag is 0.15 *
    // sin(3/7 pi), about 0.146, so y is -3.146.
    const float t = 3.0f / 7.0f;
    EXPECT_NEAR(Points()[3].y, -3.0f - 0.15f * std::sin(t * std::numbers::pi_v<float>), 1e-5f);
    EXPECT_NEAR(Points()[3].y, -3.146f, 1e-3f);
    EXPECT_EQ(Points()[3].x, 0.0f);
}

TEST_F(FishWireTest, SagIsAFixedDepthOnASlantedLine) {
    hook->GetTransform().SetPosition({4.0f, -40.0f, 2.0f});
    MakeWire(3);
    engine.Frame(kFrame);
    ASSERT_EQ(Points().size(), 3u);
    // The straight midpoint is (2, -20, 1). The sag lowers y alone, by the same 0.15 as on the
    // much shorter line.
    EXPECT_NEAR(Points()[1].x, 2.0f, 1e-6f);
    EXPECT_NEAR(Points()[1].y, -20.15f, 1e-5f);
    EXPECT_NEAR(Points()[1].z, 1.0f, 1e-6f);
}

struct CountCase {
    std::string name;
    int segmentCount;
    std::vector<pf::Vec3> expected;
};

class FishWireCountTest : public FishWireTest, public testing::WithParamInterface<CountCase> {};

TEST_P(FishWireCountTest, FewPointsHaveNoSag) {
    MakeWire(GetParam().segmentCount);
    engine.Frame(kFrame);
    EXPECT_EQ(Points(), GetParam().expected);
}

// Two points are both ends, where the sine is 0. With one point, index over count minus one would
// be 0/0, so that count needs its own answer: the rod.
INSTANTIATE_TEST_SUITE_P(Counts, FishWireCountTest,
                         testing::Values(CountCase{"TwoIsStraight", 2, {{0, 0, 0}, {0, -7, 0}}},
                                         CountCase{"OneLiesOnTheRod", 1, {{0, 0, 0}}},
                                         CountCase{"ZeroHasNoPoints", 0, {}}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_F(FishWireTest, MissingHookLeavesTheLastDrawing) {
    MakeWire(8);
    engine.Frame(kFrame);
    // A copy, because Points() refers to the live positions. The rod is moved afterwards so that a
    // redraw would show.
    const std::vector<pf::Vec3> drawn = Points();
    engine.DestroyNow(hook);
    rod->GetTransform().SetPosition({5.0f, 5.0f, 0.0f});
    engine.Frame(kFrame);
    EXPECT_EQ(Points(), drawn);
}

TEST_F(FishWireTest, UsesTheObjectsLineRendererOrAddsOne) {
    pf::LineRenderer* own = lineObject->AddBehaviour<pf::LineRenderer>();
    MakeWire(5);
    EXPECT_EQ(wire->lineRenderer.Get(), own);
    EXPECT_EQ(own->PositionCount(), 5);

    // No wire field is set here, so the 8 positions come from the default segment count. The
    // object is active, so setup has run by the time AddBehaviour returns.
    pf::SceneObject* bare = engine.CreateObject("Bare");
    Renderer_FishWire* other = bare->AddBehaviour<Renderer_FishWire>();
    ASSERT_TRUE(other->lineRenderer);
    EXPECT_EQ(bare->GetBehaviour<pf::LineRenderer>(), other->lineRenderer.Get());
    EXPECT_EQ(other->lineRenderer->PositionCount(), 8);
}

}  // namespace
}  // namespace deepline
