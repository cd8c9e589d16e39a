/*
 * Works out the default data and assets folders from the environment, the system's user entry and
 * the place of the running binary. Each lookup tries its candidates in order and takes the first
 * that fits. The data lookup can end with none and a message, while the assets lookup ends on a
 * path it does not check.
 */
#include "app/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <vector>
#include <system_error>

namespace app {

namespace {

// The variable's value when it names an absolute path, else none.
std::optional<std::filesystem::path> AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::optional<std::filesystem::path> HomeFolder() {
    if (std::optional<std::filesystem::path> home = AbsoluteFromEnv("HOME")) return home;
    // getpwuid_r puts the entry's strings in this buffer, so pw_dir must be copied into a path
    // before the buffer goes.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives a zero return with a null result, so both are tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return std::nullopt;
    std::filesystem::path home(found->pw_dir);
    if (!home.is_absolute()) return std::nullopt;
    return home;
}

}  // namespace

std::optional<std::filesystem::path> DefaultDataDir(std::string& error) {
    if (std::optional<std::filesystem::path> xdg = AbsoluteFromEnv("XDG_DATA_HOME")) return *xdg / "deepline";
    if (std::optional<std::filesystem::path> home = HomeFolder()) return *home / ".local" / "share" / "deepline";
    error = "no data folder: HOME is not set to an absolute path and the user has no home folder; give --data-dir DIR";
    return std::nullopt;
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
    // For a binary in /p/build/bin this tries /p/build/bin/assets, /p/build/assets, then
    // /p/assets; one without a scenes folder is passed over.
    for (const auto& candidate : {dir / "assets", dir.parent_path() / "assets", dir.parent_path().parent_path() / "assets"})
        if (std::filesystem::is_directory(candidate / "scenes", ec)) return candidate;
    return std::filesystem::path(DEEPLINE_SOURCE_DIR) / "assets";
}

}  // namespace app
