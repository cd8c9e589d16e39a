/*
 * Turns anchors, pivot, position and size into pixel rectangles. ScreenRect climbs to the nearest
 * canvas or layout rectangle, recursing through the latter, and passes what it finds to Resolve
 * for the arithmetic. Nothing is cached, so each call repeats the climb.
 */
#include "platform/ui/layout_rect.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"

namespace pf {

void LayoutRect::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    // Uses the sizeDelta just set: offsets (10,10) and (110,60) with a centred pivot give size
    // (100,50) and position (60,35).
    anchoredPosition = offsetMin + sizeDelta * pivot;
}

void LayoutRect::Stretch(Vec2 offsetMin, Vec2 offsetMax) {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    SetOffsets(offsetMin, offsetMax);
}

Rect LayoutRect::Resolve(const Rect& parent, float scale) const {
    const Vec2 origin(parent.x, parent.y);
    const Vec2 span(parent.width, parent.height);
    const Vec2 lowAnchor = origin + anchorMin * span;
    const Vec2 highAnchor = origin + anchorMax * span;
    const Vec2 size = (highAnchor - lowAnchor) + sizeDelta * scale;
    // Along x, with a parent 400 wide at 0, centred anchors and pivot, position 10, sizeDelta 100
    // and scale 2: size 200, pivot at 220, low edge 120.
    const Vec2 pivotAt = lowAnchor + (highAnchor - lowAnchor) * pivot + anchoredPosition * scale;
    const Vec2 low = pivotAt - size * pivot;
    return {low.x, low.y, size.x, size.y};
}

Rect LayoutRect::ScreenRect() const {
    const SceneObject& self = Owner();
    if (const auto* canvas = self.GetBehaviour<UiCanvas>()) return canvas->CanvasRect();
    Rect parent = pf::ScreenRect();
    // Ancestors with neither behaviour are passed over; with none found, the whole screen is the
    // parent.
    for (const Transform* t = self.GetTransform().Parent(); t; t = t->Parent()) {
        const SceneObject& above = t->Owner();
        if (const auto* canvas = above.GetBehaviour<UiCanvas>()) {
            parent = canvas->CanvasRect();
            break;
        }
        if (const auto* rect = above.GetBehaviour<LayoutRect>()) {
            parent = rect->ScreenRect();
            break;
        }
    }
    return Resolve(parent, CanvasScale(Engine::Current().Display()));
}

bool Contains(const Rect& rect, Vec2 point) {
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

Vec2 Center(const Rect& rect) { return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f}; }

}  // namespace pf
