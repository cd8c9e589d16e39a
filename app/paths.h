#pragma once
// Where the game finds its assets and keeps its data.
#include <filesystem>
#include <string>

namespace app {

// The user's data folder: $XDG_DATA_HOME/deepline, else ~/.local/share/deepline.
std::filesystem::path DefaultDataDir();
// The folder of the running binary.
std::filesystem::path BinaryDir(const char* argv0);
// The project's assets folder: beside the binary, one or two levels up, or in the source tree.
std::filesystem::path DefaultAssetsDir(const char* argv0);

}  // namespace app
