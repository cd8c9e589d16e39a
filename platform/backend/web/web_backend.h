#pragma once
// The browser backend: a WebGL 1 context on the page's canvas for the GL ES 2 renderer, touch and
// mouse events into the engine's pointer state, the browser's animation frames as the frame loop,
// the canvas kept at its CSS size times the device pixel ratio, and the page being hidden or
// losing focus reported to whoever pauses the game. The settings store's folder lives in the
// in-memory file system and is kept in the page's local storage (settings_storage.js).
// A page opened with Module.deeplineFixedClock set gets what headless runs have, a simulated
// 1/60 s a frame, frames as fast as it draws them and a 720x1280 screen, so the same seed and
// input give the same log.
// Module.deeplineDrawScale below 1 draws into a buffer that share of the screen across and down
// (the browser stretches it over the canvas): the game sees the same screen, for fewer pixels.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/backend/backend.h"

namespace pf {

struct WebOptions {
    std::string canvas = "#canvas";  // CSS selector of the canvas to draw on
    // A drawing buffer of this size whatever the canvas's (a replay's screen); {0, 0}: the CSS
    // size times the device pixel ratio.
    std::pair<int, int> heldSize{0, 0};
};

class WebBackend : public Backend {
public:
    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // Makes the WebGL context, starts listening to the page and records the display in the
    // engine's settings. False with a message when the browser offers no WebGL.
    bool Open(Engine& engine, const WebOptions& options, std::string& error);
    // Called with true when the page is hidden or loses focus, with false when it is back.
    void SetPauseHandler(std::function<void(bool paused)> handler);

    float BeginFrame(Engine& engine) override;
    void EndFrame(Engine& engine) override;
    // Hands the frames to the browser's animation frames; never returns.
    int Run(const std::function<bool()>& frame, const std::function<int()>& finish) override;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace pf
