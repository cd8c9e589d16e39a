#pragma once
// Recorded runs (--record) and their replays (--replay): reading a recording and the checks it
// must pass before it plays here.
#include <optional>
#include <string>

#include "platform/io/recording.h"

namespace pf {
class AssetLibrary;
}

namespace app {

// The game's version, as recordings name it.
inline constexpr const char* kGameVersion = DEEPLINE_VERSION;

// A recording for --replay; none with every fault (FILE:LINE: what) in `error`, a line each.
std::optional<pf::Recording> LoadReplay(const std::string& path, std::string& error);
// Why the recording would not play back the same here: another version of the game, or asset
// files that differ from the ones it read or are missing (each named). None when it plays.
std::optional<std::string> ReplayMismatch(const pf::Recording& recording, const pf::AssetLibrary& library);

}  // namespace app
