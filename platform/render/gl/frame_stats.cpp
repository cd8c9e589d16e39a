/*
 * Measures how much of the screen a list of triangles covers by projecting each one, clipping it
 * to the screen square and adding up the areas. Overlapping triangles each count in full, so the
 * result measures drawing work and can exceed 1.
 */
#include "platform/render/gl/frame_stats.h"

#include <array>
#include <cmath>

#include "platform/render/gl/geometry.h"

namespace pf::gl {

namespace {

struct Point {
    double x, y;
};

// Sutherland-Hodgman against one side of the screen square [-1, 1]^2: keeps the part where
// `inside` holds. At most 9 points come out of a triangle clipped by four sides.
using Polygon = std::array<Point, 10>;

// `in` and `out` must be different arrays. `cross` runs only when an edge's ends lie on different
// sides, which keeps its divisor from being zero, and an empty polygon skips the loop and its
// modulo.
template <typename Inside, typename Cross>
size_t ClipSide(const Polygon& in, size_t n, Polygon& out, Inside inside, Cross cross) {
    size_t m = 0;
    for (size_t i = 0; i < n; ++i) {
        const Point& a = in[i];
        const Point& b = in[(i + 1) % n];
        const bool ia = inside(a);
        const bool ib = inside(b);
        if (ia) out[m++] = a;
        if (ia != ib) out[m++] = cross(a, b);
    }
    return m;
}

double ClippedArea(Polygon poly, size_t n) {
    Polygon next{};
    const auto atX = [](double edge) {
        return [edge](const Point& a, const Point& b) {
            const double t = (edge - a.x) / (b.x - a.x);
            return Point{edge, a.y + t * (b.y - a.y)};
        };
    };
    const auto atY = [](double edge) {
        return [edge](const Point& a, const Point& b) {
            const double t = (edge - a.y) / (b.y - a.y);
            return Point{a.x + t * (b.x - a.x), edge};
        };
    };
    // The passes swap the two buffers, so after four the result is back in `poly`.
    n = ClipSide(poly, n, next, [](const Point& p) { return p.x >= -1.0; }, atX(-1.0));
    n = ClipSide(next, n, poly, [](const Point& p) { return p.x <= 1.0; }, atX(1.0));
    n = ClipSide(poly, n, next, [](const Point& p) { return p.y >= -1.0; }, atY(-1.0));
    n = ClipSide(next, n, poly, [](const Point& p) { return p.y <= 1.0; }, atY(1.0));
    double twice = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const Point& a = poly[i];
        const Point& b = poly[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
    }
    // The sign only tells the winding, so triangles facing either way count alike.
    return std::fabs(twice) * 0.5;
}

}  // namespace

double ScreenShareOfTriangles(const Vertex* vertices, size_t count, const float* m) {
    double area = 0.0;
    // One or two vertices left over at the end are ignored.
    for (size_t t = 0; t + 2 < count; t += 3) {
        Polygon poly{};
        for (size_t k = 0; k < 3; ++k) {
            const Vertex& v = vertices[t + k];
            // The matrix is column-major, and z is taken as 0, so its third column is left out.
            const double w = m[3] * v.x + m[7] * v.y + m[15];
            const double s = w != 0.0 ? 1.0 / w : 1.0;
            poly[k] = Point{(m[0] * v.x + m[4] * v.y + m[12]) * s, (m[1] * v.x + m[5] * v.y + m[13]) * s};
        }
        area += ClippedArea(poly, 3);
    }
    return area / 4.0;  // the screen square's area
}

}  // namespace pf::gl
