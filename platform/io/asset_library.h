#pragma once
// The assets folder the game plays from: scene files by name, template files by asset path.
// Template files are parsed once and cached, failures included, so a bad template is reported
// once and then reads as missing. Scene files are read afresh at every load.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/template.h"

namespace pf {

class Engine;

class AssetLibrary : public TemplateLoader {
public:
    explicit AssetLibrary(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    // The library of the running game, set by the app (tests set their own); none when unset.
    static AssetLibrary* Current();
    static void SetCurrent(AssetLibrary* library);

    // The template at an asset path such as "templates/fish/Clownfish.json". None when it cannot
    // be loaded; the fault is logged (file, object path, field) the first time.
    TemplateRef LoadTemplate(std::string_view assetPath);
    bool LoadTemplateAt(std::string_view assetPath, TemplateRef& out, std::string& error) override;
    // scenes/NAME.json as a scene description; none (logged) when it cannot be loaded.
    std::shared_ptr<const SceneDescription> LoadScene(std::string_view name);
    // Makes LoadScene the engine's scene source. The library must outlive the engine's use of it.
    void AttachTo(Engine& engine);

    // The text of a file inside the folder; none with a reason (unsafe path, missing, unreadable).
    // A file read is noted in FilesRead.
    std::optional<std::string> ReadText(std::string_view assetPath, std::string& error) const;
    // Every file read so far by asset path, with the fingerprint of its bytes as first read: what
    // makes a recorded run's assets the same as a replay's.
    const std::map<std::string, uint64_t, std::less<>>& FilesRead() const { return filesRead_; }
    // The fingerprint of a file as it is now, without noting it; none with a reason.
    std::optional<uint64_t> HashOf(std::string_view assetPath, std::string& error) const;

    size_t CachedTemplateCount() const { return templates_.size(); }

private:
    std::filesystem::path root_;
    std::unordered_map<std::string, TemplateRef> templates_;
    std::unordered_set<std::string> loading_;  // templates being read, to refuse reference cycles
    mutable std::map<std::string, uint64_t, std::less<>> filesRead_;
};

}  // namespace pf
