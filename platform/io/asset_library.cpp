/*
 * Serves templates and scenes out of one root folder. Reads go through ReadAsset, which resolves
 * the path before opening anything. LoadTemplate hands this library to the parser, which can call
 * back for templates named in fields; the cache and the loading set carry state across that
 * recursion.
 */
#include "platform/io/asset_library.h"

#include "platform/core/engine.h"
#include "platform/io/asset_paths.h"
#include "platform/io/asset_reader.h"
#include "platform/base/content_hash.h"
#include "platform/base/file_text.h"
#include "platform/base/log.h"

namespace pf {

namespace {

// Not owned: a bare pointer, to be replaced or set to null before its library is destroyed.
AssetLibrary* s_library = nullptr;

// Larger files are refused rather than read: no asset of the game comes near this.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

}  // namespace

AssetLibrary::AssetLibrary(std::filesystem::path root) : root_(std::move(root)) {}

AssetLibrary* AssetLibrary::Current() { return s_library; }
void AssetLibrary::SetCurrent(AssetLibrary* library) { s_library = library; }

namespace {

std::optional<std::string> ReadAsset(const std::filesystem::path& root, std::string_view assetPath, std::string& error) {
    std::optional<std::filesystem::path> file = ResolveAssetFile(root, assetPath, error);
    if (!file) return std::nullopt;
    return ReadFileText(*file, error, kMaxFileBytes);
}

}  // namespace

std::optional<std::string> AssetLibrary::ReadText(std::string_view assetPath, std::string& error) const {
    std::optional<std::string> text = ReadAsset(root_, assetPath, error);
    // Only the first read is noted; if the file changes later, ReadText returns the new text but
    // the old fingerprint stays.
    if (text && filesRead_.find(assetPath) == filesRead_.end()) filesRead_.emplace(assetPath, ContentHash(*text));
    return text;
}

std::optional<uint64_t> AssetLibrary::HashOf(std::string_view assetPath, std::string& error) const {
    const std::optional<std::string> text = ReadAsset(root_, assetPath, error);
    if (!text) return std::nullopt;
    return ContentHash(*text);
}

TemplateRef AssetLibrary::LoadTemplate(std::string_view assetPath) {
    const std::string key(assetPath);
    if (auto it = templates_.find(key); it != templates_.end()) return it->second;
    // If A names B and B names A, the inner call for A finds it here, not yet cached, and stops;
    // otherwise the two would recurse without end.
    if (loading_.count(key)) {
        LogError(key + ": refers back to itself through its template fields");
        return nullptr;
    }
    std::string error;
    std::optional<std::string> text = ReadText(assetPath, error);
    std::shared_ptr<Template> loaded;
    if (!text) {
        LogError(key + ": " + error);
    } else {
        loading_.insert(key);
        loaded = ReadTemplateText(*text, key, this);
        loading_.erase(key);
        if (loaded) loaded->path = key;
    }
    templates_[key] = loaded;
    return loaded;
}

// True means the path is allowed, not that a template loaded: a missing file gives true and a null
// `out`. On false, `out` is untouched.
bool AssetLibrary::LoadTemplateAt(std::string_view assetPath, TemplateRef& out, std::string& error) {
    if (!CheckAssetPathInside(root_, assetPath, error)) return false;
    out = LoadTemplate(assetPath);
    return true;
}

std::shared_ptr<const SceneDescription> AssetLibrary::LoadScene(std::string_view name) {
    // "../x" gives "scenes/../x.json", which the path check refuses for its ".." step.
    const std::string file = "scenes/" + std::string(name) + ".json";
    std::string error;
    std::optional<std::string> text = ReadText(file, error);
    if (!text) {
        LogError(file + ": " + error);
        return nullptr;
    }
    std::shared_ptr<SceneDescription> scene = ReadSceneText(*text, file, this);
    if (scene) scene->name = std::string(name);
    return scene;
}

void AssetLibrary::AttachTo(Engine& engine) {
    engine.SetSceneSource([this](const std::string& name) { return LoadScene(name); });
}

}  // namespace pf
