#include "platform/physics/shapes.h"

namespace pf {

Bounds ConvexShape::GetBounds() const { return {}; }
ConvexShape ConvexShape::Moved(Vec2) const { return *this; }
ConvexShape ConvexShape::Swept(Vec2) const { return *this; }
bool Overlaps(const ConvexShape&, const ConvexShape&) { return false; }

}  // namespace pf
