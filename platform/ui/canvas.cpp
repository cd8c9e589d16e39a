/*
 * Works out the scale and the pixel rectangle that UI trees are laid out with, from the running
 * engine's display. A canvas that follows the world goes through the main camera instead.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/ui/layout_rect.h"
#include "platform/ui/ui_system.h"

namespace pf {

float CanvasScale(int screenWidth, int screenHeight) {
    // On a 1440x1920 screen this is min(2, 1.5) = 1.5, so the height sets the scale.
    return std::min(static_cast<float>(screenWidth) / kReferenceCanvasWidth,
                    static_cast<float>(screenHeight) / kReferenceCanvasHeight);
}

float CanvasScale(const DisplaySettings& display) { return CanvasScale(display.screenWidth, display.screenHeight); }

Rect ScreenRect() {
    const DisplaySettings& display = Engine::Current().Display();
    return {0.0f, 0.0f, static_cast<float>(display.screenWidth), static_cast<float>(display.screenHeight)};
}

Rect UiCanvas::CanvasRect() const {
    const Camera* camera = followsWorld ? Camera::Main() : nullptr;
    const auto* layout = Owner().GetBehaviour<LayoutRect>();
    // A following canvas also falls back to the whole screen when there is no main camera or no
    // layout rectangle.
    if (!camera || !layout) return ScreenRect();
    const Vec3 at = camera->WorldToScreenPoint(GetTransform().Position());
    // The parent rectangle has zero size, so the layout is placed around the point itself.
    return layout->Resolve(Rect{at.x, at.y, 0.0f, 0.0f}, CanvasScale(Engine::Current().Display()));
}

void UiCanvas::OnEnable() { Engine::Current().System<UiSystem>(); }

}  // namespace pf
