#include "platform/backend/headless/headless_backend.h"

#include "platform/core/engine.h"

namespace pf {

void HeadlessBackend::Attach(Engine& engine) {
    DisplaySettings& display = engine.Display();
    display.screenWidth = kScreenWidth;
    display.screenHeight = kScreenHeight;
    display.refreshRateNumerator = 60;
    display.refreshRateDenominator = 1;
}

float HeadlessBackend::BeginFrame(Engine&) { return frameSeconds_; }

}  // namespace pf
