/*
 * Routes SDL mouse and finger events into the engine's PointerInput, converting positions to
 * screen pixels on the way. BeginFrame stores the window and drawable sizes, and Handle scales by
 * them until the next BeginFrame. It therefore has to run before the frame's events, or they are
 * placed by the previous sizes.
 */
#include "platform/backend/desktop/desktop_input.h"

#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"

namespace pf {

void DesktopInput::BeginFrame(Engine& engine, int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    engine.System<PointerInput>().BeginFrame();
    // Sizes of zero or less become 1, so WindowToScreen never divides by zero.
    windowWidth_ = windowWidth > 0 ? windowWidth : 1;
    windowHeight_ = windowHeight > 0 ? windowHeight : 1;
    pixelWidth_ = pixelWidth > 0 ? pixelWidth : 1;
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : 1;
}

// With a 540x960 window on 1080x1920 pixels, the point (100, 60) gives (200, 1800), as (960 - 60)
// * 2 = 1800.
Vec2 DesktopInput::WindowToScreen(float x, float y) const {
    const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
    return Vec2(x * sx, (static_cast<float>(windowHeight_) - y) * sy);
}

Vec2 DesktopInput::TouchToScreen(float x, float y) const {
    return Vec2(x * static_cast<float>(pixelWidth_), (1.0f - y) * static_cast<float>(pixelHeight_));
}

namespace {

// SDL's buttons are 1 (left), 2 (middle), 3 (right); the engine counts left 0, right 1, middle 2.
int EngineButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        // Further buttons follow on from 3: SDL's 4 becomes 3.
        default: return sdlButton - 1;
    }
}

// Keeping the low 31 bits makes the id fit an int without turning negative.
int FingerId(SDL_FingerID id) { return static_cast<int>(id & 0x7FFFFFFF); }

}  // namespace

void DesktopInput::Handle(Engine& engine, const SDL_Event& event) {
    PointerInput& input = engine.System<PointerInput>();
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // SDL can also report a touch as a mouse event under this id; the finger cases already
            // handle it.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            input.SetMousePosition(WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            // The position goes in before the button, so a press is recorded where it happened.
            input.SetMousePosition(WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            input.SetMouseButton(EngineButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            return;
        case SDL_FINGERDOWN:
            input.TouchDown(FingerId(event.tfinger.fingerId), TouchToScreen(event.tfinger.x, event.tfinger.y));
            return;
        case SDL_FINGERMOTION:
            input.TouchMove(FingerId(event.tfinger.fingerId), TouchToScreen(event.tfinger.x, event.tfinger.y));
            return;
        case SDL_FINGERUP:
            input.TouchUp(FingerId(event.tfinger.fingerId));
            return;
        case SDL_WINDOWEVENT:
            // A window that loses the pointer mid-press would otherwise keep the button held.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                for (int b = 0; b < PointerInput::kMouseButtons; ++b)
                    if (input.GetMouseButton(b)) input.SetMouseButton(b, false);
            return;
        default:
            return;
    }
}

}  // namespace pf
