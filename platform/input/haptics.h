#pragma once
// A short vibration of the device, where the backend has one (the browser on a phone); nothing
// elsewhere. The game asks for it; the backend says how it is done.
namespace pf {

using Vibrator = void (*)(int milliseconds);

void Vibrate(int milliseconds);
// Set by a backend that can vibrate; none (the default) ignores Vibrate.
void SetVibrator(Vibrator vibrator);

}  // namespace pf
