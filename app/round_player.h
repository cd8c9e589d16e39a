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
    // `who` begins its log lines ("autoplay", "bot").
    RoundPlayer(std::string who, int rounds, pf::InputScriptControls ui);

    // "<who>: round R of N", for log lines about the round being played.
    std::string RoundText() const;
    // Notes when the current step began, for its time limit and its waits.
    void StepBegan(double now) { stepStart_ = now; }
    double InStep(double now) const { return now - stepStart_; }

    // Down and up in one frame, as the script player taps: the pointer state spreads them over two.
    bool Tap(std::string_view buttonName, pf::PointerInput& input);
    bool Tappable(std::string_view buttonName) const;
    std::optional<std::string> Text(std::string_view controlName) const;
    // Logs "<round text>: gave up after N s waiting for <what>" and ends the run as failed.
    Status Fail(const std::string& waitingFor);

    std::string who_;
    int rounds_;
    int round_ = 1;  // the round being played, from 1
    pf::InputScriptControls ui_;
    Status status_ = Status::Running;

private:
    double stepStart_ = 0.0;
};

}  // namespace app
