/*
 * Plays a parsed script against the pointer input and the UI as time passes. Each Advance call
 * runs the commands that have come due, with next_ remembering the place between calls. Run
 * carries out one command; when it cannot, Fail logs the script line and the false result makes
 * Advance set Failed. Once the status is Quit or Failed, no further command runs.
 */
#include "platform/io/input_script_player.h"

#include "platform/input/pointer_input.h"
#include "platform/base/log.h"
#include "platform/base/quoted_name.h"

namespace pf {

namespace {

// Frame starts add up float deltas; this keeps "at 0.5" from slipping a frame on rounding.
constexpr double kTimeSlack = 1e-6;

}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script, InputScriptControls ui) : script_(std::move(script)), ui_(std::move(ui)) {}

InputScriptPlayer::Status InputScriptPlayer::Advance(double now, PointerInput& input, int screenHeight) {
    // A long frame catches up: with commands at 0.5, 0.7 and 3.0 and now at 0.8, the first two run
    // in this call. The status is tested before each command, so those sharing a time with a quit
    // but written after it do not run.
    while (status_ == Status::Running && next_ < script_.commands.size() &&
           script_.commands[next_].at <= now + kTimeSlack) {
        const InputScriptCommand& command = script_.commands[next_++];
        if (!Run(command, input, screenHeight)) status_ = Status::Failed;
    }
    return status_;
}

bool InputScriptPlayer::Fail(const InputScriptCommand& command, const std::string& what) {
    LogError("script " + script_.file + ":" + std::to_string(command.line) + ": " + what);
    return false;
}

bool InputScriptPlayer::Run(const InputScriptCommand& c, PointerInput& input, int screenHeight) {
    // Scripts count y down from the top, while the pointer input gets it counted up from the
    // bottom: 900 on a screen 1280 high becomes 380.
    const Vec2 screen(c.position.x, static_cast<float>(screenHeight) - c.position.y);
    switch (c.action) {
        case InputScriptAction::Press:
            // The position goes first so that the press lands at the new point, not at the
            // previous one.
            input.SetMousePosition(screen);
            input.SetMouseButton(0, true);
            return true;
        case InputScriptAction::Move:
            input.SetMousePosition(screen);
            return true;
        case InputScriptAction::Release: input.SetMouseButton(0, false); return true;
        case InputScriptAction::TouchDown: input.TouchDown(c.touchId, screen); return true;
        case InputScriptAction::TouchMove: input.TouchMove(c.touchId, screen); return true;
        case InputScriptAction::TouchUp: input.TouchUp(c.touchId); return true;
        case InputScriptAction::TouchCancel: input.TouchCancel(c.touchId); return true;
        // Returns true because a false result would make Advance replace Quit with Failed.
        case InputScriptAction::Quit: status_ = Status::Quit; return true;
        case InputScriptAction::TapButton: {
            if (!ui_.findButtonCenter) return Fail(c, "tap-button " + ShortName(c.name) + ": this build has no UI controls");
            // The button is looked up when the command comes due and there is no retry, so it must
            // be showing by then. The centre is passed on without the y flip, so the callback has
            // to give it in the pointer input's own coordinates.
            const std::optional<Vec2> centre = ui_.findButtonCenter(c.name);
            if (!centre) return Fail(c, "tap-button " + ShortName(c.name) + ": no visible, interactable button named " + QuoteName(c.name));
            // A tap would only let go of the press the script holds.
            if (input.GetMouseButton(0))
                return Fail(c, "tap-button " + ShortName(c.name) + ": the mouse button is held by an earlier press; release it first");
            // Down and up in one frame: the pointer state spreads them over two, which is a click.
            input.SetMousePosition(*centre);
            input.SetMouseButton(0, true);
            input.SetMouseButton(0, false);
            return true;
        }
        case InputScriptAction::ExpectText: {
            if (!ui_.readText) return Fail(c, "expect-text " + ShortName(c.name) + ": this build has no UI controls");
            const std::optional<std::string> shown = ui_.readText(c.name);
            if (!shown) return Fail(c, "expect-text " + ShortName(c.name) + ": no shown text control named " + QuoteName(c.name));
            // The comparison is exact. The parser trimmed the expected text but the shown text is
            // taken as it is, so a control showing "Gold: 35 " with a trailing space fails against
            // "Gold: 35".
            if (*shown != c.text)
                return Fail(c, "expect-text " + ShortName(c.name) + ": shows " + QuoteName(*shown) + ", expected " + QuoteName(c.text));
            LogInfo("script " + script_.file + ":" + std::to_string(c.line) + ": " + ShortName(c.name) + " shows " + QuoteName(c.text));
            return true;
        }
    }
    return true;
}

}  // namespace pf
