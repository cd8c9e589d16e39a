#pragma once
// Where scene descriptions come from, by name: scenes built by code first, then the scene source
// (the asset files, or code in tests).
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/template.h"

namespace pf {

class SceneCatalog {
public:
    using Source = std::function<std::shared_ptr<const SceneDescription>(const std::string& name)>;
    // Returning none from the source fails the load.
    void SetSource(Source source) { source_ = std::move(source); }
    void Register(const std::string& name, std::function<SceneDescription()> build);
    // The description of the named scene, or none when neither knows it.
    std::shared_ptr<const SceneDescription> Find(const std::string& name) const;

private:
    std::unordered_map<std::string, std::function<SceneDescription()>> built_;
    Source source_;
};

}  // namespace pf
