#pragma once
// The desktop backend: an SDL2 window with an OpenGL context, mouse and touch input, the frame's
// drawing and pacing, and screenshots for checking what a frame shows.
#include <memory>
#include <string>

#include "platform/backend/backend.h"

namespace pf {

struct DesktopOptions {
    int windowWidth = 540;  // window size in screen points (pixels unless the display scales)
    int windowHeight = 960;
    std::string title = "Deepline";
    std::string screenshotFile;  // when set: write the frame at screenshotAt seconds as PNG and stop
    double screenshotAt = 0.0;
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
    bool Running() const override;
    // Empty unless something failed after opening (a screenshot that could not be written).
    const std::string& Error() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pf
