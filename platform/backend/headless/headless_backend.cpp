#include "platform/backend/headless/headless_backend.h"

#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"

namespace pf {

void HeadlessBackend::Attach(Engine& engine) {
    DisplaySettings& display = engine.Display();
    display.screenWidth = kScreenWidth;
    display.screenHeight = kScreenHeight;
    display.refreshRateNumerator = 60;
    display.refreshRateDenominator = 1;
}

// No device to poll: the frame's input is only aged here, and scripts add to it.
float HeadlessBackend::BeginFrame(Engine& engine) {
    engine.System<PointerInput>().BeginFrame();
    return frameSeconds_;
}

}  // namespace pf
