#pragma once
// Input scripts: timed input for scripted runs, one command a line, '#' starts a comment.
//   at 0.5 press 360 900          mouse button 0 down at screen pixel (x, y), y down from the top
//   at 0.7 move 300 950           pointer to (x, y)
//   at 3.0 release
//   at 4.0 touch-down 0 360 900   also touch-move ID X Y, touch-up ID, touch-cancel ID
//   at 5.0 tap-button Start       the rest of the line is the button's name
//   at 6.0 expect-text Gold Gold: 35   one-word control name, then the exact text (trimmed)
//   at 9.0 quit
// Times are seconds of real (unscaled) time since start. The whole file is parsed before the
// run, so a malformed line stops it before anything happens.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vector.h"

namespace pf {

enum class InputScriptAction { Press, Move, Release, TouchDown, TouchMove, TouchUp, TouchCancel, TapButton, ExpectText, Quit };

struct InputScriptCommand {
    double at = 0.0;
    InputScriptAction action = InputScriptAction::Quit;
    int line = 0;
    Vec2 position{0.0f};  // script pixels: origin top-left, y down
    int touchId = 0;
    std::string name;  // tap-button, expect-text
    std::string text;  // expect-text
};

struct InputScript {
    std::string file;
    std::vector<InputScriptCommand> commands;  // in time order; equal times keep their line order
};

// Parses a whole script. With any malformed line: none, and one "FILE:LINE: what" per bad line.
std::optional<InputScript> ParseInputScript(std::string_view text, const std::string& file, std::vector<std::string>& errors);
// Reads and parses a script file; an unreadable file gives one error naming it.
std::optional<InputScript> LoadInputScriptFile(const std::string& path, std::vector<std::string>& errors);

}  // namespace pf
