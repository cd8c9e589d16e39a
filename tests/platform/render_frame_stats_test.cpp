/*
 * Checks ScreenShareOfTriangles(), which takes triangles and a matrix to clip space and gives the
 * covered area as a share of the screen. Parts outside the screen do not count, and overlapping
 * triangles count once for each layer, so the result can pass 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/gl/frame_stats.h"
#include "platform/render/gl/geometry.h"

namespace pf::gl {
namespace {

// Two triangles of an axis-aligned rectangle, in the units the matrix takes.
std::vector<Vertex> Rect(float x0, float y0, float x1, float y1) {
    std::vector<Vertex> v(6);
    const float corners[6][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}};
    for (size_t i = 0; i < 6; ++i) {
        v[i].x = corners[i][0];
        v[i].y = corners[i][1];
    }
    return v;
}

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// Screen pixels of a 100x200 screen to clip space, as the UI pass draws.
constexpr float kPixels[16] = {0.02f, 0, 0, 0, 0, 0.01f, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};

TEST(FrameStats, TrianglesCountThePartOfTheScreenTheyCover) {
    struct Case {
        const char* name;
        std::vector<Vertex> vertices;
        const float* matrix;
        double share;
    };
    // The clip square runs from -1 to 1 and has area 4. For the icon, kPixels takes x 10 and 60 to
    // -0.8 and 0.2, and y 10 and 60 to -0.9 and -0.4: an area of 0.5, or 0.125 of the screen, the
    // same as 2500 / 20000.
    const Case cases[] = {
        {"the whole screen", Rect(-1, -1, 1, 1), kIdentity, 1.0},
        {"four times the screen, clipped", Rect(-2, -2, 2, 2), kIdentity, 1.0},
        {"half off the left edge", Rect(-2, -1, 0, 1), kIdentity, 0.5},
        {"off the screen", Rect(1.5f, -1, 3, 1), kIdentity, 0.0},
        {"a quarter, across a corner", Rect(0, 0, 5, 5), kIdentity, 0.25},
        {"a 50x50 pixel icon", Rect(10, 10, 60, 60), kPixels, 2500.0 / 20000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ScreenShareOfTriangles(c.vertices.data(), c.vertices.size(), c.matrix), c.share, 1e-6);
    }
}

TEST(FrameStats, LayersAddUp) {
    std::vector<Vertex> two = Rect(-1, -1, 1, 1);
    const std::vector<Vertex> again = Rect(-1, -1, 1, 0);
    // The second rectangle covers the lower half again, adding 0.5.
    two.insert(two.end(), again.begin(), again.end());
    EXPECT_NEAR(ScreenShareOfTriangles(two.data(), two.size(), kIdentity), 1.5, 1e-6);
}

}  // namespace
}  // namespace pf::gl
