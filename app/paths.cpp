#include "app/paths.h"

#include <cstdlib>
#include <system_error>

namespace app {

std::filesystem::path DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "deepline";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "deepline";
}

std::filesystem::path BinaryDir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0 ? argv0 : ".", ec);
    return exe.parent_path();
}

std::filesystem::path DefaultAssetsDir(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path dir = BinaryDir(argv0);
    for (const auto& candidate : {dir / "assets", dir.parent_path() / "assets", dir.parent_path().parent_path() / "assets"})
        if (std::filesystem::is_directory(candidate / "scenes", ec)) return candidate;
    return std::filesystem::path(DEEPLINE_SOURCE_DIR) / "assets";
}

}  // namespace app
