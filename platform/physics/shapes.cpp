/*
 * Decides whether two convex shapes overlap, and builds the moved, swept and bounding forms of a
 * shape. Overlaps first asks whether the bare polygons meet, and only then measures the gap
 * between them against the summed radii. The helpers handle a point, a segment and a polygon by
 * corner count, and need the corners in order around the outline.
 */
#include "platform/physics/shapes.h"

#include <algorithm>
#include <cfloat>

namespace pf {

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// Positive when b lies left of the line from o to a, negative when right, 0 when the three are
// collinear.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return Cross(a - o, b - o); }

float SquaredDistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float lengthSq = glm::dot(ab, ab);
    // Clamping keeps the nearest point on the segment: for p (5, 1) and a segment from (0, 0) to
    // (4, 0), t is 1.25, clamped to 1, and the squared distance is 2. A segment of zero length is
    // measured from a.
    const float t = lengthSq > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    const Vec2 d = p - (a + ab * t);
    return glm::dot(d, d);
}

// Compares bounding ranges only, so p must already be known to lie on the line through a and b.
bool OnSegment(Vec2 p, Vec2 a, Vec2 b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

int Sign(float v) { return (v > 0.0f) - (v < 0.0f); }

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const int d1 = Sign(Cross(c, d, a)), d2 = Sign(Cross(c, d, b));
    const int d3 = Sign(Cross(a, b, c)), d4 = Sign(Cross(a, b, d));
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && OnSegment(a, c, d)) || (d2 == 0 && OnSegment(b, c, d)) || (d3 == 0 && OnSegment(c, a, b)) ||
           (d4 == 0 && OnSegment(d, a, b));
}

// Inside or on the boundary of a polygon of three or more corners, in either winding.
bool Contains(const ConvexShape& s, Vec2 p) {
    if (s.count < 3) return false;
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < s.count; ++i) {
        const float c = Cross(s.corners[i], s.corners[(i + 1) % s.count], p);
        anyPositive |= c > 0.0f;
        anyNegative |= c < 0.0f;
    }
    // Mixed signs put p left of one edge and right of another, hence outside; a zero counts for
    // neither side, which lets boundary points in.
    return !(anyPositive && anyNegative);
}

// The polygon's edges: none for a point, one for a segment, `count` for a polygon.
int EdgeCount(const ConvexShape& s) { return s.count < 2 ? 0 : (s.count == 2 ? 1 : s.count); }
Vec2 EdgeEnd(const ConvexShape& s, int i) { return s.corners[(i + 1) % s.count]; }

bool PolygonsIntersect(const ConvexShape& a, const ConvexShape& b) {
    // One corner of each is enough: if no edges cross, a polygon lies wholly inside the other or
    // wholly outside it. Both need at least one corner, which Overlaps checks first.
    if (Contains(a, b.corners[0]) || Contains(b, a.corners[0])) return true;
    for (int i = 0; i < EdgeCount(a); ++i)
        for (int j = 0; j < EdgeCount(b); ++j)
            if (SegmentsCross(a.corners[i], EdgeEnd(a, i), b.corners[j], EdgeEnd(b, j))) return true;
    return false;
}

float SquaredDistanceToOutline(Vec2 p, const ConvexShape& s) {
    if (s.count == 1) {
        const Vec2 d = p - s.corners[0];
        return glm::dot(d, d);
    }
    float best = FLT_MAX;
    for (int i = 0; i < EdgeCount(s); ++i) best = std::min(best, SquaredDistanceToSegment(p, s.corners[i], EdgeEnd(s, i)));
    return best;
}

}  // namespace

Bounds ConvexShape::GetBounds() const {
    if (count == 0) return {};
    Bounds b{corners[0], corners[0]};
    for (int i = 1; i < count; ++i) {
        b.min = glm::min(b.min, corners[i]);
        b.max = glm::max(b.max, corners[i]);
    }
    b.min -= Vec2(radius);
    b.max += Vec2(radius);
    return b;
}

ConvexShape ConvexShape::Moved(Vec2 offset) const {
    ConvexShape moved = *this;
    for (int i = 0; i < count; ++i) moved.corners[i] += offset;
    return moved;
}

// The convex hull of the corners at both ends (monotone chain). Colliders have at most four
// corners, so the hull has at most six.
ConvexShape ConvexShape::Swept(Vec2 motion) const {
    // Each corner yields two points, so a shape with more than four would overrun the array; it is
    // returned unswept.
    if (count == 0 || (motion.x == 0.0f && motion.y == 0.0f) || count > kMaxCorners / 2) return *this;
    Vec2 points[kMaxCorners];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        points[n++] = corners[i];
        points[n++] = corners[i] + motion;
    }
    std::sort(points, points + n, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    Vec2 hull[2 * kMaxCorners];
    int k = 0;
    for (int i = 0; i < n; ++i) {  // lower chain
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The lower chain already ends at the last point, so this one starts one before it; `lower`
    // stops the loop from popping lower-chain points.
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {  // upper chain
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    ConvexShape swept;
    swept.radius = radius;
    // A circle at (0, 0) moved by (3, 0) gives k = 3 and so two corners, the spine of a capsule.
    swept.count = std::max(1, k - 1);  // the last point repeats the first
    for (int i = 0; i < swept.count; ++i) swept.corners[i] = hull[i];
    return swept;
}

bool Overlaps(const ConvexShape& a, const ConvexShape& b) {
    if (a.count == 0 || b.count == 0) return false;
    if (PolygonsIntersect(a, b)) return true;
    const float reach = a.radius + b.radius;
    if (reach <= 0.0f) return false;
    // The polygons are apart here, so their closest approach involves a corner of one of them;
    // either may own it, hence both loops.
    float best = FLT_MAX;
    for (int i = 0; i < a.count; ++i) best = std::min(best, SquaredDistanceToOutline(a.corners[i], b));
    for (int i = 0; i < b.count; ++i) best = std::min(best, SquaredDistanceToOutline(b.corners[i], a));
    return best <= reach * reach;
}

}  // namespace pf
