#pragma once
// The application: reads the command line, sets up the log, the settings store, the engine and a
// backend, and runs the frame loop.

namespace app {

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitBadArguments = 2;  // bad flags or unreadable files
constexpr int kExitScriptFailed = 3;

int RunGame(int argc, const char* const* argv);

}  // namespace app
