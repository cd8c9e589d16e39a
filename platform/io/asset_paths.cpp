/*
 * Turns an asset path into a real file in two stages: a check of the text alone, then a lookup on
 * disk that follows symlinks and compares the result with the root. Locate runs both and tells
 * missing from refused, because CheckAssetPathInside accepts a missing file and ResolveAssetFile
 * does not. No result is kept between calls.
 */
#include "platform/io/asset_paths.h"

#include <system_error>

#include "platform/base/quoted_name.h"

namespace pf {

namespace {

// Whether `inner` lies at or below `outer`; both canonical.
bool IsInside(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    // Compares whole names, not characters: /game/assets2 is not inside /game/assets, since
    // "assets2" differs from "assets".
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i)
        if (i == inner.end() || *i != *o) return false;
    return true;
}

}  // namespace

bool CheckAssetPathForm(std::string_view assetPath, std::string& error) {
    if (assetPath.empty()) {
        error = "empty asset path";
        return false;
    }
    // Joining the root with an absolute path would drop the root.
    if (assetPath.front() == '/') {
        error = "asset path " + QuoteName(assetPath) + " is absolute; give it relative to the assets folder";
        return false;
    }
    if (assetPath.find('\\') != std::string_view::npos || assetPath.find('\0') != std::string_view::npos) {
        error = "asset path " + QuoteName(assetPath) + " holds a backslash or a NUL; use '/' between names";
        return false;
    }
    size_t start = 0;
    // `<=` catches a trailing slash: for "a/" the second round starts at 2, the size, and finds an
    // empty step.
    while (start <= assetPath.size()) {
        size_t end = assetPath.find('/', start);
        if (end == std::string_view::npos) end = assetPath.size();
        const std::string_view step = assetPath.substr(start, end - start);
        if (step.empty() || step == "." || step == "..") {
            error = "asset path " + QuoteName(assetPath) + " leaves the assets folder or has an empty step";
            return false;
        }
        start = end + 1;
    }
    return true;
}

namespace {

enum class Found { Inside, Missing, Refused };

// The canonical file an asset path names, when it exists inside the canonical root.
Found Locate(const std::filesystem::path& root, std::string_view assetPath, std::filesystem::path& file,
             std::string& error) {
    if (!CheckAssetPathForm(assetPath, error)) return Found::Refused;
    std::error_code ec;
    // The file below is made canonical too; a root still holding a symlink would not match as its
    // prefix.
    const std::filesystem::path canonicalRoot = std::filesystem::canonical(root, ec);
    if (ec) {
        error = "assets folder \"" + root.string() + "\" cannot be read";
        return Found::Missing;
    }
    const std::filesystem::path joined = canonicalRoot / std::filesystem::path(std::string(assetPath));
    // A dangling symlink counts as missing, since exists() follows links.
    if (!std::filesystem::exists(joined, ec)) {
        error = "no such file";
        return Found::Missing;
    }
    file = std::filesystem::canonical(joined, ec);
    if (ec || !IsInside(file, canonicalRoot)) {
        error = "asset path " + QuoteName(assetPath) + " leads out of the assets folder";
        return Found::Refused;
    }
    return Found::Inside;
}

}  // namespace

bool CheckAssetPathInside(const std::filesystem::path& root, std::string_view assetPath, std::string& error) {
    std::filesystem::path file;
    // Missing passes, with `error` filled all the same, so callers should read it only after
    // false.
    return Locate(root, assetPath, file, error) != Found::Refused;
}

std::optional<std::filesystem::path> ResolveAssetFile(const std::filesystem::path& root, std::string_view assetPath,
                                                      std::string& error) {
    std::filesystem::path file;
    if (Locate(root, assetPath, file, error) != Found::Inside) return std::nullopt;
    std::error_code ec;
    // A folder gets this far, since Locate accepts anything that exists inside the root.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "not a file";
        return std::nullopt;
    }
    return file;
}

}  // namespace pf
