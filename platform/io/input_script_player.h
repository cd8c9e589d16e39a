#pragma once
// Plays an input script into the pointer state, frame by frame, on any backend: headless runs
// get all their input from it, windowed runs get it on top of the real input.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/input_script.h"
#include "platform/math/vector.h"

namespace pf {

class PointerInput;

// What tap-button and expect-text ask of the UI. An unset query makes those commands fail.
struct InputScriptControls {
    // Screen centre (pixels, origin bottom-left, y up) of the button a tap would click, or none.
    std::function<std::optional<Vec2>(std::string_view name)> findButtonCenter;
    // The text a shown text control of that name displays, or none.
    std::function<std::optional<std::string>(std::string_view name)> readText;
};

class InputScriptPlayer {
public:
    enum class Status { Running, Quit, Failed };

    InputScriptPlayer(InputScript script, InputScriptControls ui);

    // Carries out every command due by `now` (seconds of real time since start), after the
    // backend has begun this frame's pointer state. `screenHeight` turns the script's y-down
    // pixels into the engine's y-up ones. A command that cannot be carried out is logged as an
    // error naming its line, and the status becomes Failed; after quit it is Quit.
    Status Advance(double now, PointerInput& input, int screenHeight);
    Status Current() const { return status_; }

private:
    bool Run(const InputScriptCommand& command, PointerInput& input, int screenHeight);
    bool Fail(const InputScriptCommand& command, const std::string& what);

    InputScript script_;
    InputScriptControls ui_;
    size_t next_ = 0;
    Status status_ = Status::Running;
};

}  // namespace pf
