/*
 * Forwards positive vibration times to the function a backend set, else ignores them.
 */
#include "platform/input/haptics.h"

namespace pf {

namespace {
Vibrator s_vibrator = nullptr;
}

void Vibrate(int milliseconds) {
    if (s_vibrator && milliseconds > 0) s_vibrator(milliseconds);
}

void SetVibrator(Vibrator vibrator) { s_vibrator = vibrator; }

}  // namespace pf
