/*
 * Replays a recording, one frame for each BeginFrame call. frame_ counts the calls while next_
 * walks the rising list of frame lines, so a skipped or extra call shifts the input against the
 * game. Length and screen size hold until a frame changes them.
 */
#include "platform/io/recording_player.h"

#include "platform/base/clock.h"

namespace pf {

RecordingPlayer::RecordingPlayer(Recording recording, RecordingControls controls)
    : recording_(std::move(recording)),
      controls_(std::move(controls)),
      screenWidth_(recording_.header.screenWidth),
      screenHeight_(recording_.header.screenHeight) {}

float RecordingPlayer::BeginFrame(DisplaySettings& display, PointerInput& input) {
    ++frame_;
    const RecordedFrame* frame = nullptr;
    // Frames without a line match nothing here: with lines for 1 and 57, calls 2 to 56 leave next_
    // waiting and reuse the last length.
    if (next_ < recording_.frames.size() && recording_.frames[next_].number == frame_) frame = &recording_.frames[next_++];
    if (frame) {
        seconds_ = frame->seconds;
        if (frame->screen) std::tie(screenWidth_, screenHeight_) = *frame->screen;
    }
    display.screenWidth = screenWidth_;
    display.screenHeight = screenHeight_;
    if (!frame) return seconds_;
    for (const RecordedEvent& event : frame->events) {
        switch (event.kind) {
            case RecordedEvent::Kind::Pointer: input.Apply(event.pointer); break;
            case RecordedEvent::Kind::Key:
                if (controls_.key) controls_.key(event.key);
                break;
            case RecordedEvent::Kind::Away:
            case RecordedEvent::Kind::Back:
                if (controls_.away) controls_.away(event.kind == RecordedEvent::Kind::Away);
                break;
        }
    }
    return seconds_;
}

}  // namespace pf
