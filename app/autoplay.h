#pragma once
// --autoplay ROUNDS: plays whole rounds through the real input path, as a player would. It taps
// "Start", holds the screen for a random while (from the seeded game random) as the pointer
// sways sideways, lets go, waits for the result panel, taps "Continue"; after the last round it
// taps "Back" and waits for the main menu. A step that cannot be done in time fails the run.
#include <string>

#include "platform/io/input_script_player.h"
#include "platform/math/random.h"
#include "platform/math/vector.h"

namespace app {

class Autoplay {
public:
    enum class Status { Running, Done, Failed };

    static constexpr double kStepTimeLimit = 30.0;  // seconds of real time for any one wait
    static constexpr double kSettleTime = 0.5;      // before each dive, once the hook may be thrown
    static constexpr float kShortestHold = 1.5f;
    static constexpr float kLongestHold = 4.0f;

    Autoplay(int rounds, pf::InputScriptControls ui, pf::Random& random);

    // Drives this frame's pointer, after the backend has begun it and before the frame runs.
    // `now` is seconds of real time since start; `screenSize` in pixels. On failure the reason is
    // logged as an error.
    Status Advance(double now, pf::PointerInput& input, pf::Vec2 screenSize);

private:
    enum class Step { AwaitMenu, AwaitHook, Settle, Hold, AwaitResult, AwaitMenuAgain, Finished };

    void Enter(Step step, double now);
    bool Tap(const char* buttonName, pf::PointerInput& input);
    bool Tappable(const char* buttonName) const;
    std::string RoundText() const;
    Status Fail(const std::string& waitingFor);

    int rounds_;
    pf::InputScriptControls ui_;
    pf::Random& random_;
    Step step_ = Step::AwaitMenu;
    Status status_ = Status::Running;
    double stepStart_ = 0.0;
    float holdFor_ = 0.0f;
    int round_ = 1;  // the round being played, from 1
};

}  // namespace app
