#pragma once
// --autoplay ROUNDS: plays whole rounds through the real input path, as a player would. It taps
// "Start", holds the screen for a random while (from the seeded game random) as the pointer
// sways sideways, lets go, waits for the result panel, taps "Continue"; after the last round it
// taps "Back" and waits for the main menu. A step that cannot be done in time fails the run.
#include <string>

#include "app/round_player.h"
#include "platform/math/random.h"

namespace app {

class Autoplay final : public RoundPlayer {
public:
    static constexpr double kSettleTime = 0.5;      // before each dive, once the hook may be thrown
    static constexpr float kShortestHold = 1.5f;
    static constexpr float kLongestHold = 4.0f;

    Autoplay(int rounds, pf::InputScriptControls ui, pf::Random& random);

    Status Advance(double now, pf::PointerInput& input, pf::Vec2 screenSize) override;

private:
    enum class Step { AwaitMenu, AwaitHook, Settle, Hold, AwaitResult, AwaitMenuAgain, Finished };

    void Enter(Step step, double now);

    pf::Random& random_;
    Step step_ = Step::AwaitMenu;
    float holdFor_ = 0.0f;
};

}  // namespace app
