/*
 * Tests the overlap check on hand-built convex shapes, then checks that real colliders turn their
 * transform into the right world shape. A shape is a set of corners grown by a radius, which lets
 * boxes, circles and swept versions of both go through one function. The collider test never steps
 * the engine; it reads the world shape straight after the transforms are set.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "physics_test_support.h"
#include "platform/physics/shapes.h"

namespace pf {
namespace {

// Takes half extents, so {1, 1} makes a box 2 units wide. The corners run counter-clockwise from
// the lower left.
ConvexShape Box(Vec2 centre, Vec2 half) {
    ConvexShape s;
    s.count = 4;
    s.corners[0] = centre + Vec2(-half.x, -half.y);
    s.corners[1] = centre + Vec2(half.x, -half.y);
    s.corners[2] = centre + Vec2(half.x, half.y);
    s.corners[3] = centre + Vec2(-half.x, half.y);
    return s;
}

// A circle is a single corner with a radius, so it has no edges of its own to supply a separating
// direction.
ConvexShape Circle(Vec2 centre, float radius) {
    ConvexShape s;
    s.count = 1;
    s.corners[0] = centre;
    s.radius = radius;
    return s;
}

TEST(Shapes, OverlapOfBoxesCirclesAndSweeps) {
    struct Case {
        const char* name;
        ConvexShape a, b;
        bool overlap;
    };
    // The near misses need more than a comparison of bounding boxes. The circle at (1.6, 1.6) is
    // 0.6 * sqrt(2) = 0.85 from the corner, beyond its radius of 0.8, while from (1.5, 1.5) it is
    // 0.71 and overlaps. The box that misses travels along x + y = 2, which passes 1.41 from the
    // origin, and the two boxes together reach only 1.13 in that direction. Shapes that just touch
    // count as overlapping.
    const Case cases[] = {
        {"boxes apart", Box({0, 0}, {1, 1}), Box({2.5f, 0}, {1, 1}), false},
        {"boxes crossing", Box({0, 0}, {1, 1}), Box({1.5f, 1.5f}, {1, 1}), true},
        {"box inside box", Box({0, 0}, {3, 3}), Box({0.5f, 0}, {1, 1}), true},
        {"boxes touching", Box({0, 0}, {1, 1}), Box({2, 0}, {1, 1}), true},
        {"circle near a box's corner, outside", Circle({1.6f, 1.6f}, 0.8f), Box({0, 0}, {1, 1}), false},
        {"circle over a box's corner", Circle({1.5f, 1.5f}, 0.8f), Box({0, 0}, {1, 1}), true},
        {"circle inside a box", Circle({0, 0}, 0.1f), Box({0, 0}, {1, 1}), true},
        {"circles apart", Circle({0, 0}, 1), Circle({2.1f, 0}, 1), false},
        {"circles overlapping", Circle({0, 0}, 1), Circle({1.9f, 0}, 1), true},
        {"swept circle crossing a thin box", Circle({-5, 0}, 0.1f).Swept({10, 0}), Box({0, 0}, {0.01f, 1}), true},
        {"swept circle passing above", Circle({-5, 2}, 0.1f).Swept({10, 0}), Box({0, 0}, {0.01f, 1}), false},
        {"swept box clipping a corner", Box({-3, 3}, {0.5f, 0.5f}).Swept({6, -6}), Box({0, 0}, {0.3f, 0.3f}), true},
        {"swept box missing along the diagonal", Box({-3, 5}, {0.5f, 0.5f}).Swept({6, -6}), Box({0, 0}, {0.3f, 0.3f}),
         false},
    };
    for (const Case& c : cases) {
        // Both orders are tried because the answer must not depend on which shape supplies the
        // separating axes.
        EXPECT_EQ(Overlaps(c.a, c.b), c.overlap) << c.name;
        EXPECT_EQ(Overlaps(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

TEST(Shapes, CollidersFollowPositionRotationScaleAndOffset) {
    testing::PhysicsScene scene;
    SceneObject* parent = scene.engine.CreateObject("parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetLocalScale({2, 3, 1});
    SceneObject* child = scene.engine.CreateObject("child", &parent->GetTransform());
    child->GetTransform().SetLocalRotation(glm::angleAxis(glm::half_pi<float>(), Vec3(0, 0, 1)));
    auto* box = child->AddBehaviour<BoxCollider>();
    box->size = {2, 1};
    box->offset = {1, 0};  // along the child's x, which the rotation turns to the parent's y
    // The half extents become 1 * 2 / 2 = 1 across and 2 * 3 / 2 = 3 up, which around (10, 3)
    // gives 9 to 11 and 0 to 6.
    const Bounds b = box->WorldBounds();
    // Centre: parent y scale 3 × offset 1 → (10, 3). The box's x extent (2) lies along world y × 3,
    // its y extent (1) along world x × 2.
    EXPECT_NEAR(b.min.x, 9.0f, 1e-4f);
    EXPECT_NEAR(b.max.x, 11.0f, 1e-4f);
    EXPECT_NEAR(b.min.y, 0.0f, 1e-4f);
    EXPECT_NEAR(b.max.y, 6.0f, 1e-4f);

    auto* circle = child->AddBehaviour<CircleCollider>();
    circle->radius = 1.0f;
    // Unequal scale would make an ellipse, which one radius cannot describe; taking 3 over 2 gives
    // a circle that encloses it.
    EXPECT_NEAR(circle->WorldShape().radius, 3.0f, 1e-4f) << "the larger scale factor";
}

}  // namespace
}  // namespace pf
