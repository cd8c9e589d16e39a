#pragma once
// A backend gives the frame loop its clock, its input and its screen.
#include <functional>
#include <string>

namespace pf {

class Engine;

class Backend {
public:
    virtual ~Backend() = default;
    // Polls input into the engine's pointer state and returns this frame's real delta in seconds.
    virtual float BeginFrame(Engine& engine) = 0;
    // Presents the frame and paces to the target frame rate where the backend can.
    virtual void EndFrame(Engine& /*engine*/) {}
    // False once the user has closed the window.
    virtual bool Running() const { return true; }
    // Calls `frame` until it returns false, then returns `finish()`. A backend whose host calls
    // its frames (the browser) keeps both, returns to the host and never comes back here.
    virtual int Run(const std::function<bool()>& frame, const std::function<int()>& finish) {
        while (frame()) {
        }
        return finish();
    }
};

}  // namespace pf
