#pragma once
// Quit requests from outside the game: SIGINT (Ctrl-C), SIGTERM and SIGHUP (the terminal closed)
// are caught and only noted, so the run ends the way the game's own quit does: the frame under
// way finishes, the frame loop stops before the next one, and the run's shutdown saves. A second
// signal of the same kind while that happens ends the process at once, as if none were caught.
// A signal ignored when the game starts (nohup, a shell's background job) stays ignored.
// In the browser there are no signals and nothing is ever noted.
namespace pf {

// Installs the handlers; call once, before a backend starts (the desktop backend's library then
// leaves them in place).
void CatchQuitSignals();
// The signal that asked to quit, or 0 when none has.
int QuitSignal();

}  // namespace pf
