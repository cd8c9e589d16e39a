#pragma once
// Mouse and touch events of the window, turned into the engine's pointer state in screen pixels
// (origin bottom-left, y up). Touches never count as mouse buttons.
#include <SDL.h>

#include "platform/math/vector.h"

namespace pf {

class Engine;

class DesktopInput {
public:
    // Called before the frame's events: the window's size in points and in drawable pixels.
    void BeginFrame(Engine& engine, int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    void Handle(Engine& engine, const SDL_Event& event);

    // A window point (y down) in screen pixels (y up).
    Vec2 WindowToScreen(float x, float y) const;
    // A touch's normalised window position (0..1, y down) in screen pixels.
    Vec2 TouchToScreen(float x, float y) const;

private:
    int windowWidth_ = 1;
    int windowHeight_ = 1;
    int pixelWidth_ = 1;
    int pixelHeight_ = 1;
};

}  // namespace pf
