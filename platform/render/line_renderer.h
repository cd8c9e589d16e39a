#pragma once
// A polyline in the world with a width that runs from the first point to the last.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/draw_list.h"

namespace pf {

class LineRenderer : public Behaviour {
public:
    static void DescribeFields(FieldList<LineRenderer>& f);

    float startWidth = 0.05f;  // world units
    float endWidth = 0.05f;
    Color color;
    int sortingOrder = 0;
    // Points (field "positions" in files) are world positions; when off they are local to this object's transform.
    bool useWorldSpace = true;

    void SetPositionCount(int count);  // negative counts as 0; new points are (0, 0, 0)
    int PositionCount() const { return static_cast<int>(points_.size()); }
    // Out-of-range indices are ignored (set) or read as (0, 0, 0) (get).
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetWidth(float width) { startWidth = endWidth = width; }
    const std::vector<Vec3>& Positions() const { return points_; }

private:
    std::vector<Vec3> points_;
};

}  // namespace pf
