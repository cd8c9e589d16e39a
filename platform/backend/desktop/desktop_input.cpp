#include "platform/backend/desktop/desktop_input.h"

#include "platform/core/engine.h"

namespace pf {

void DesktopInput::BeginFrame(Engine&, int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowWidth_ = windowWidth > 0 ? windowWidth : 1;
    windowHeight_ = windowHeight > 0 ? windowHeight : 1;
    pixelWidth_ = pixelWidth > 0 ? pixelWidth : 1;
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : 1;
}

Vec2 DesktopInput::WindowToScreen(float x, float y) const {
    const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
    return Vec2(x * sx, (static_cast<float>(windowHeight_) - y) * sy);
}

Vec2 DesktopInput::TouchToScreen(float x, float y) const {
    return Vec2(x * static_cast<float>(pixelWidth_), (1.0f - y) * static_cast<float>(pixelHeight_));
}

void DesktopInput::Handle(Engine&, const SDL_Event&) {}

}  // namespace pf
