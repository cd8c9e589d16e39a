#pragma once
// Asset paths: relative paths inside the assets folder, names separated by '/', e.g.
// "templates/fish/Clownfish.json". Nothing outside the folder is ever read: absolute paths,
// ".." and "." steps, empty steps and backslashes are refused, and so is a file that symlinks
// lead out of the folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

// The form alone; false with a reason when the path may not be used.
bool CheckAssetPathForm(std::string_view assetPath, std::string& error);

// False with a reason when the path is refused: its form, or a file it names (through
// symlinks) outside `root`. A path to nothing is not refused here.
bool CheckAssetPathInside(const std::filesystem::path& root, std::string_view assetPath, std::string& error);

// The file an asset path names: well formed, existing, a regular file, inside `root` once
// symlinks are followed. None with a reason otherwise.
std::optional<std::filesystem::path> ResolveAssetFile(const std::filesystem::path& root, std::string_view assetPath,
                                                      std::string& error);

}  // namespace pf
