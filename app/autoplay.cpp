/*
 * Plays rounds as a state machine. Each Advance call looks at the current step, acts once its
 * condition holds and moves on through Enter, which notes when the new step began. Rounds loop
 * from AwaitHook to AwaitResult until round_ reaches rounds_, then the run leaves for the menu.
 * Steps that wait for a control fail once they are late, while Settle and Hold end by their own
 * times.
 */
#include "app/autoplay.h"

#include <cmath>
#include <utility>

#include "platform/input/pointer_input.h"
#include "platform/io/format.h"
#include "platform/base/log.h"
#include "platform/math/elementary.h"

namespace app {

namespace {

constexpr double kSwayPeriod = 1.6;        // seconds for the pointer to sway there and back
constexpr float kSwayWidth = 0.3f;         // of the screen width, either side of the middle
constexpr float kHoldHeight = 0.45f;       // of the screen height, from the bottom
constexpr double kTwoPi = 6.283185307179586;

}  // namespace

Autoplay::Autoplay(int rounds, pf::InputScriptControls ui, pf::Random& random)
    : RoundPlayer("autoplay", rounds, std::move(ui)), random_(random) {}

void Autoplay::Enter(Step step, double now) {
    step_ = step;
    StepBegan(now);
}

Autoplay::Status Autoplay::Advance(double now, pf::PointerInput& input, pf::Vec2 screenSize) {
    if (status_ != Status::Running) return status_;
    const double inStep = InStep(now);
    const bool late = inStep > kStepTimeLimit;
    switch (step_) {
        case Step::AwaitMenu:
            // The tap is tried before the time limit is looked at, so a button that turns up on a
            // late frame still counts.
            if (Tap("Start", input)) {
                Enter(Step::AwaitHook, now);
            } else if (late) {
                return Fail("the main menu's \"Start\" button");
            }
            break;
        case Step::AwaitHook:
            // The HUD is up and the result panel gone: the hook may be thrown.
            if (Text("RodLength") && !Tappable("Continue")) {
                Enter(Step::Settle, now);
            } else if (late) {
                return Fail("the HUD's \"RodLength\" with no result panel in front");
            }
            break;
        case Step::Settle:
            if (inStep < kSettleTime) break;
            holdFor_ = random_.Range(kShortestHold, kLongestHold);
            pf::LogInfo(pf::Format("{0}: holding for {1:F2} s", RoundText(), holdFor_));
            // The pointer is placed before the button goes down, so the press lands mid-screen.
            // The sway starts from the same spot, as its sine is 0 at time 0.
            input.SetMousePosition(pf::Vec2(screenSize.x * 0.5f, screenSize.y * kHoldHeight));
            input.SetMouseButton(0, true);
            Enter(Step::Hold, now);
            break;
        case Step::Hold: {
            // One full sine each kSwayPeriod: 0.4 s in, the sine is 1 and the pointer is at 0.5 +
            // 0.3 = 0.8 of the width; at 1.2 s it is at 0.2.
            const float sway = static_cast<float>(pf::Sin(inStep / kSwayPeriod * kTwoPi));
            input.SetMousePosition(
                pf::Vec2(screenSize.x * (0.5f + kSwayWidth * sway), screenSize.y * kHoldHeight));
            if (inStep >= holdFor_) {
                input.SetMouseButton(0, false);
                Enter(Step::AwaitResult, now);
            }
            break;
        }
        case Step::AwaitResult: {
            // The last round leaves by "Back", the others go on by "Continue".
            const bool last = round_ >= rounds_;
            const char* next = last ? "Back" : "Continue";
            if (!Tappable(next)) {
                if (late) return Fail(pf::Format("the result panel's \"{0}\" button", next));
                break;
            }
            // Read before the tap, which may take the result panel and its label away.
            const std::optional<std::string> gold = Text("Gold");
            pf::LogInfo(pf::Format("{0}: the result panel shows \"{1}\"", RoundText(), gold.value_or("")));
            Tap(next, input);
            if (last) {
                Enter(Step::AwaitMenuAgain, now);
            } else {
                ++round_;
                Enter(Step::AwaitHook, now);
            }
            break;
        }
        case Step::AwaitMenuAgain:
            if (Tappable("Start")) {
                pf::LogInfo(pf::Format("autoplay: {0} rounds played, back at the main menu", rounds_));
                // Set directly, not through Enter, since a finished run has no step left to time;
                // later calls return at the status check.
                step_ = Step::Finished;
                status_ = Status::Done;
            } else if (late) {
                return Fail("the main menu's \"Start\" button after \"Back\"");
            }
            break;
        case Step::Finished: break;
    }
    return status_;
}

}  // namespace app
