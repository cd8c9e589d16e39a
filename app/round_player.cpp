/*
 * Gives round players their shared means of acting on named controls: the callbacks in ui_ find a
 * control or read its text, and a found centre becomes pointer events. A callback that is not set
 * counts as a control that is not there, so derived players need no check for it.
 */
#include "app/round_player.h"

#include <utility>

#include "platform/base/log.h"
#include "platform/input/pointer_input.h"
#include "platform/io/format.h"

namespace app {

RoundPlayer::RoundPlayer(std::string who, int rounds, pf::InputScriptControls ui)
    : who_(std::move(who)), rounds_(rounds), ui_(std::move(ui)) {}

std::string RoundPlayer::RoundText() const { return pf::Format("{0}: round {1} of {2}", who_, round_, rounds_); }

bool RoundPlayer::Tappable(std::string_view buttonName) const {
    return ui_.findButtonCenter && ui_.findButtonCenter(buttonName).has_value();
}

bool RoundPlayer::Tap(std::string_view buttonName, pf::PointerInput& input) {
    const std::optional<pf::Vec2> centre = ui_.findButtonCenter ? ui_.findButtonCenter(buttonName) : std::nullopt;
    if (!centre) return false;
    input.SetMousePosition(*centre);
    input.SetMouseButton(0, true);
    input.SetMouseButton(0, false);
    return true;
}

std::optional<std::string> RoundPlayer::Text(std::string_view controlName) const {
    return ui_.readText ? ui_.readText(controlName) : std::nullopt;
}

RoundPlayer::Status RoundPlayer::Fail(const std::string& waitingFor) {
    pf::LogError(pf::Format("{0}: gave up after {1} s waiting for {2}", RoundText(), kStepTimeLimit, waitingFor));
    // Kept in the member as well as returned, so SkilledBot::Advance, which tests it first, stays
    // failed on later frames.
    status_ = Status::Failed;
    return status_;
}

}  // namespace app
