#pragma once
// The desktop backend: an SDL2 window with an OpenGL context, mouse and touch input, the frame's
// drawing and pacing, and screenshots for checking what a frame shows. The window follows the
// desktop's habits: F11 and Alt+Enter switch fullscreen on and off, Escape and the window losing
// or regaining focus are reported to whoever pauses the game, it opens where it was last left
// (when that place is still on a display) and it carries the game's icon.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/backend.h"
#include "platform/io/window_place.h"
#include "platform/render/gl/frame_stats.h"

namespace pf {

struct DesktopOptions {
    int windowWidth = 540;  // window size in screen points (pixels unless the display scales)
    int windowHeight = 960;
    std::string title = "Deepline";
    std::string screenshotFile;  // when set: write the frame at screenshotAt seconds as PNG and stop
    double screenshotAt = 0.0;
    std::optional<WindowPlace> place;  // where the window was last left; its size wins over the one above
    std::string iconFile;              // a PNG for the window's icon; none when empty
};

class DesktopBackend : public Backend {
public:
    DesktopBackend();
    ~DesktopBackend() override;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // Opens the window and the GL context and records the display in the engine's settings.
    bool Open(Engine& engine, const DesktopOptions& options, std::string& error);
    float BeginFrame(Engine& engine) override;
    void EndFrame(Engine& engine) override;
    // What the last frame drew (draw calls, vertices, overdraw), for measuring.
    const gl::FrameStats& LastFrameStats() const;
    bool Running() const override;
    // Called with true when the window loses focus, with false when it has it again.
    void SetPauseHandler(std::function<void(bool away)> handler);
    // Called when the player presses Escape.
    void SetPauseKeyHandler(std::function<void()> handler);
    // The window's place when not fullscreen (the place it had before going fullscreen).
    WindowPlace Place() const;
    // Empty unless something failed after opening (a screenshot that could not be written).
    const std::string& Error() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pf
