/*
 * Keeps the line's points in one vector whose size is the point count, so lowering the count drops
 * points from the end.
 */
#include "platform/render/line_renderer.h"

namespace pf {

void LineRenderer::SetPositionCount(int count) { points_.resize(count > 0 ? static_cast<size_t>(count) : 0, Vec3(0.0f)); }

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < PositionCount()) points_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? points_[static_cast<size_t>(index)] : Vec3(0.0f);
}

}  // namespace pf
