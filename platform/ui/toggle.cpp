/*
 * Stores the toggle's state, then notifies, skipping calls that change nothing.
 */
#include "platform/ui/toggle.h"

namespace pf {

void Toggle::SetIsOn(bool on) {
    if (isOn == on) return;
    isOn = on;
    onValueChanged.Raise(isOn);
}

}  // namespace pf
