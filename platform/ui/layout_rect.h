#pragma once
// Layout rectangles: where a UI element sits inside its parent's rectangle.
// Anchors are fractions of the parent rectangle (0,0 lower-left, 1,1 upper-right); the pivot is
// a fraction of the element's own rectangle. anchoredPosition is the pivot's offset from the
// anchor point, sizeDelta what the element adds to the anchors' span; both are in reference
// canvas units (720x1280) and scale with the canvas (see canvas.h). The transform's position,
// rotation and scale play no part in UI layout.
#include "platform/core/behaviour.h"
#include "platform/core/serialize_fwd.h"
#include "platform/math/vector.h"

namespace pf {

class LayoutRect : public Behaviour {
public:
    static void DescribeFields(FieldList<LayoutRect>& f);
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // Corners as distances from their anchors: lower-left from anchorMin, upper-right from anchorMax.
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1.0f) - pivot); }
    // Keeps the anchors and the pivot; moves and sizes the rectangle to these corner offsets.
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
    // Stretches over the whole parent rectangle with the given corner offsets.
    void Stretch(Vec2 offsetMin = Vec2(0.0f), Vec2 offsetMax = Vec2(0.0f));

    // This rectangle in screen pixels inside a parent rectangle, with reference units scaled by `scale`.
    Rect Resolve(const Rect& parent, float scale) const;
    // This rectangle on screen now, through the layout rectangles above it up to its canvas.
    Rect ScreenRect() const;
};

bool Contains(const Rect& rect, Vec2 point);
Vec2 Center(const Rect& rect);

}  // namespace pf
