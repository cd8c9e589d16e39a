/*
 * Loads a recording and tells, as text for the user, whether its version and asset hashes match
 * this game. LoadReplay supplies the recording that ReplayMismatch checks, and a version
 * difference ends that check before any asset is looked at.
 */
#include "app/run_recording.h"

#include "platform/base/content_hash.h"
#include "platform/io/asset_library.h"

namespace app {

namespace {

// Differences beyond this many are counted, not listed.
constexpr int kListedDifferences = 5;

}  // namespace

std::optional<pf::Recording> LoadReplay(const std::string& path, std::string& error) {
    std::vector<std::string> errors;
    std::optional<pf::Recording> recording = pf::LoadRecordingFile(path, errors);
    for (const std::string& e : errors) error += (error.empty() ? "" : "\n") + e;
    return recording;
}

std::optional<std::string> ReplayMismatch(const pf::Recording& recording, const pf::AssetLibrary& library) {
    if (recording.header.version != kGameVersion)
        return recording.file + " was recorded by version " + recording.header.version + " of the game; this is version " +
               kGameVersion;
    std::string differences;
    int count = 0;
    for (const auto& [path, hash] : recording.assets) {
        std::string problem;
        const std::optional<uint64_t> here = library.HashOf(path, problem);
        // An empty optional never equals a recorded hash, so an asset without a hash here counts
        // as different and keeps the text HashOf left in problem.
        if (here == hash) continue;
        // Counting goes on past the limit: with 7 differences five are listed and the message ends
        // "; and 2 more".
        if (++count > kListedDifferences) continue;
        if (here) problem = "differs (recorded " + pf::ContentHashText(hash) + ", here " + pf::ContentHashText(*here) + ")";
        differences += (count > 1 ? "; " : "") + path + " " + problem;
    }
    if (count == 0) return std::nullopt;
    if (count > kListedDifferences) differences += "; and " + std::to_string(count - kListedDifferences) + " more";
    return recording.file + " was recorded with other assets than '" + library.Root().string() + "': " + differences;
}

}  // namespace app
