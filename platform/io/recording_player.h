#pragma once
// Plays a recording back: frame by frame it gives the recorded length, puts the recorded screen
// size into the display settings and feeds the recorded events to the pointer state and to the
// app (keys, away and back), in the order they came. As the pointer state's tap it holds back
// the live input of the window or page it plays in, so only the recording steers the game.
#include <functional>
#include <tuple>
#include <string_view>

#include "platform/io/recording.h"

namespace pf {

struct DisplaySettings;

// What keys and the window's comings and goings do in this app.
struct RecordingControls {
    std::function<void(std::string_view key)> key;
    std::function<void(bool away)> away;
};

class RecordingPlayer : public PointerInputTap {
public:
    RecordingPlayer(Recording recording, RecordingControls controls);

    const Recording& Played() const { return recording_; }
    // Every recorded frame has been given.
    bool Done() const { return frame_ >= recording_.endFrame; }

    bool Pass(const PointerEvent&) override { return false; }
    // Starts the next frame, after the backend has begun it: the screen size, then the events.
    // Returns the frame's length in seconds.
    float BeginFrame(DisplaySettings& display, PointerInput& input);

private:
    Recording recording_;
    RecordingControls controls_;
    size_t next_ = 0;  // the next recorded frame line
    int frame_ = 0;    // frames given
    float seconds_ = 0.0f;
    int screenWidth_;
    int screenHeight_;
};

}  // namespace pf
