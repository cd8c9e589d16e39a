/*
 * Projects the object's world position through the main camera and writes it to its layout
 * rectangle as an anchored position.
 */
#include "Script/UI/WorldPinnedRect.h"

#include "platform/core/engine.h"
#include "platform/io/serialize.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_rect.h"

namespace deepline {

void WorldPinnedRect::DescribeFields(pf::FieldList<WorldPinnedRect>& f) {
    f.Field("screenOffset", &WorldPinnedRect::screenOffset);
}

DEEPLINE_REGISTER_BEHAVIOUR(WorldPinnedRect);

void WorldPinnedRect::Place() {
    pf::LayoutRect* rect = Owner().GetBehaviour<pf::LayoutRect>();
    pf::Camera* camera = pf::Camera::Main();
    if (!rect || !camera) return;
    const pf::Vec3 screen = camera->WorldToScreenPoint(GetTransform().Position());
    const float scale = pf::CanvasScale(pf::Engine::Current().Display());
    // Anchored at the screen's lower-left corner, so the offset is the screen point itself.
    rect->anchorMin = pf::Vec2(0.0f);
    rect->anchorMax = pf::Vec2(0.0f);
    // Pixels are divided by the canvas scale before the offset is added, so the offset stays in
    // reference units: point (960, 540) at scale 1.5 with offset (0, 20) gives (640, 380).
    rect->anchoredPosition = pf::Vec2(screen.x, screen.y) / scale + screenOffset;
}

}  // namespace deepline
