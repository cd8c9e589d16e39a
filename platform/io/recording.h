#pragma once
// Recordings: the input of one run, frame by frame, so a replay takes the same frames with the
// same lengths and the same input and writes the same log. A text file, one item a line, '#'
// starts a comment:
//   deepline-recording 1          the format; always the first line
//   version 0.1.0                 the game that made it
//   seed 42                       the random source's seed
//   screen 720 1280               the screen in pixels at the start
//   setting PlayerGoldTotal 35    the settings store as the run found it, one value a line
//   frame 1 0.016666668           frame 1 took this many seconds; what follows happened in it
//   frame 57                      a frame without its length is as long as the one before it;
//                                 frames without a line of their own (2 to 56) are too
//   screen 1080 1920              the screen changed size in this frame
//   mouse 360 900                 the mouse at (x, y)
//   button-down 0                 also button-up B (0 left, 1 right, 2 middle)
//   mouse-present 1               1 or 0: whether the device has a mouse
//   finger-down 3 360 900         also finger-move ID X Y, finger-up ID, finger-cancel ID
//   key escape                    a key the game reads
//   away                          the window lost focus or the page was hidden; back: it returned
//   asset scenes/Boot.json 2f0c9a1b3d4e5f60   a file the run read and its fingerprint
//   end 3600                      the run's last frame; nothing may follow
// Positions are screen pixels as the pointer state holds them: origin bottom-left, y up, as
// exact as the backend gave them. Events keep the order they came in.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/pointer_input.h"
#include "platform/io/settings_store.h"

namespace pf {

inline constexpr int kRecordingFormat = 1;
// The keys the game reads, by their names in a recording.
inline constexpr std::string_view kEscapeKey = "escape";

struct RecordedEvent {
    enum class Kind { Pointer, Key, Away, Back };
    Kind kind = Kind::Pointer;
    PointerEvent pointer;  // Kind::Pointer
    std::string key;       // Kind::Key, e.g. "escape"
};

struct RecordedFrame {
    int number = 0;  // from 1
    float seconds = 0.0f;
    std::optional<std::pair<int, int>> screen;  // a new screen size from this frame on
    std::vector<RecordedEvent> events;
};

struct RecordingHeader {
    std::string version;
    uint64_t seed = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    SettingsStore::Values settings;
};

struct Recording {
    std::string file;
    RecordingHeader header;
    std::vector<RecordedFrame> frames;  // the frames that have lines, in order, each with its length
    std::map<std::string, uint64_t, std::less<>> assets;
    int endFrame = 0;
};

// --- writing, a line (with its newline) at a time ---
std::string RecordingHeaderText(const RecordingHeader& header);
// "frame N", with the length when it differs from the last frame's (`last`, none at the start).
std::string RecordedFrameLine(int number, float seconds, std::optional<float> last);
std::string RecordedScreenLine(int width, int height);
std::string RecordedEventLine(const RecordedEvent& event);
// The files read and the end line.
std::string RecordingTrailerText(const std::map<std::string, uint64_t, std::less<>>& assets, int endFrame);

// --- reading ---
// Parses a whole recording. With any malformed line: none, and one "FILE:LINE: what" per fault.
std::optional<Recording> ParseRecording(std::string_view text, const std::string& file, std::vector<std::string>& errors);
// Reads and parses a recording file; an unreadable file gives one error naming it.
std::optional<Recording> LoadRecordingFile(const std::string& path, std::vector<std::string>& errors);

}  // namespace pf
