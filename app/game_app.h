#pragma once
// The application: reads the command line, sets up the log, the settings store, the engine and a
// backend, and runs the frame loop.

namespace app {

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitBadArguments = 2;  // bad flags or unreadable files
constexpr int kExitScriptFailed = 3;
// A run ended by SIGINT, SIGTERM or SIGHUP exits 128 + the signal (130, 143, 129), as shells
// report it, after the frame under way finished and the store was saved.
constexpr int kExitSignalBase = 128;

int RunGame(int argc, const char* const* argv);

}  // namespace app
