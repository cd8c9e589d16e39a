#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/ui_system.h"

namespace pf {

float CanvasScale(int screenWidth, int screenHeight) {
    return std::min(static_cast<float>(screenWidth) / kReferenceCanvasWidth,
                    static_cast<float>(screenHeight) / kReferenceCanvasHeight);
}

float CanvasScale(const DisplaySettings& display) { return CanvasScale(display.screenWidth, display.screenHeight); }

Rect ScreenRect() {
    const DisplaySettings& display = Engine::Current().Display();
    return {0.0f, 0.0f, static_cast<float>(display.screenWidth), static_cast<float>(display.screenHeight)};
}

void UiCanvas::OnEnable() { Engine::Current().System<UiSystem>(); }

}  // namespace pf
