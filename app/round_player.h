#pragma once
// A player of whole rounds through the real input path: each frame, after the backend has begun
// the pointer state and before the frame runs, it may move, press and release the pointer and tap
// buttons, as a person would. The autoplay and the bots are round players; the frame loop drives
// whichever the command line chose.
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/input_script_player.h"
#include "platform/math/vector.h"

namespace pf {
class PointerInput;
}

namespace app {

class RoundPlayer {
public:
    enum class Status { Running, Done, Failed };

    static constexpr double kStepTimeLimit = 30.0;  // seconds of real time for any one wait

    virtual ~RoundPlayer() = default;

    // Drives this frame's pointer. `now` is seconds of real time since start; `screenSize` in
    // pixels. On failure the reason is logged as an error.
    virtual Status Advance(double now, pf::PointerInput& input, pf::Vec2 screenSize) = 0;

protected:
    explicit RoundPlayer(pf::InputScriptControls ui);

    // Down and up in one frame, as the script player taps: the pointer state spreads them over two.
    bool Tap(std::string_view buttonName, pf::PointerInput& input);
    bool Tappable(std::string_view buttonName) const;
    std::optional<std::string> Text(std::string_view controlName) const;
    // Logs "<who>: gave up after N s waiting for <what>" and ends the run as failed.
    Status Fail(const std::string& who, const std::string& waitingFor);

    pf::InputScriptControls ui_;
    Status status_ = Status::Running;
};

}  // namespace app
