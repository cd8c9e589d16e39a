#pragma once
// World-space shapes of the physics step: a convex polygon of up to eight corners grown by a
// radius. A box is four corners and radius 0, a circle one corner (its centre) and its radius; a
// shape swept along a straight move is the convex hull of its start and end corners, so a swept
// box is a hexagon and a swept circle a capsule. Two shapes overlap when the distance between
// their polygons is at most the sum of their radii; touching counts as overlapping.
#include <cstdint>

#include "platform/math/vector.h"

namespace pf {

struct Bounds {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 Size() const { return max - min; }
    bool Overlaps(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    Bounds Union(const Bounds& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
};

struct ConvexShape {
    static constexpr int kMaxCorners = 8;
    Vec2 corners[kMaxCorners];
    int count = 0;  // corners in order around the polygon (either direction)
    float radius = 0.0f;

    Bounds GetBounds() const;
    // The same shape moved by `offset`.
    ConvexShape Moved(Vec2 offset) const;
    // Everything the shape covers while it moves in a straight line by `motion`.
    ConvexShape Swept(Vec2 motion) const;
};

bool Overlaps(const ConvexShape& a, const ConvexShape& b);

}  // namespace pf
