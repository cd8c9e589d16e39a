#pragma once
// Where the game finds its assets and keeps its data.
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The user's data folder: $XDG_DATA_HOME/deepline, else $HOME/.local/share/deepline. As the XDG
// rules say, a relative XDG_DATA_HOME is ignored; without an absolute HOME the home folder is
// the user's entry in the system's user list. None (with `error` saying why) when there is no
// home folder to use: the game never puts the store under whatever the current folder is.
std::optional<std::filesystem::path> DefaultDataDir(std::string& error);
// The folder of the running binary.
std::filesystem::path BinaryDir(const char* argv0);
// The project's assets folder: beside the binary, one or two levels up, or in the source tree.
std::filesystem::path DefaultAssetsDir(const char* argv0);

}  // namespace app
