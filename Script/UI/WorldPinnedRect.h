#pragma once
// Keeps a layout rectangle on the screen spot where its own scene object stands in the world.
// UI layout ignores transforms, so a panel hung under a world object (the hook point) would stay
// put on screen; this rectangle follows the object instead, at `screenOffset` reference units
// from its projected point. Put it on a direct child of the panel's canvas (whose rectangle is
// the screen). It places itself in the late tick, after the camera has moved for the frame.
#include "platform/core/behaviour.h"
#include "platform/io/serialize_fwd.h"
#include "platform/math/vector.h"

namespace deepline {

class WorldPinnedRect : public pf::Behaviour {
public:
    static void DescribeFields(pf::FieldList<WorldPinnedRect>& f);

    pf::Vec2 screenOffset{0.0f, 0.0f};

    // Moves the rectangle now; nothing without a layout rectangle or a main camera.
    void Place();

protected:
    void OnEnable() override { Place(); }
    void OnLateTick() override { Place(); }
};

}  // namespace deepline
