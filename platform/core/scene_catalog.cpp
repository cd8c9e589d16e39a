/*
 * Resolves a name to a scene description, preferring a registered builder over the source.
 */
#include "platform/core/scene_catalog.h"

namespace pf {

void SceneCatalog::Register(const std::string& name, std::function<SceneDescription()> build) {
    built_[name] = std::move(build);
}

std::shared_ptr<const SceneDescription> SceneCatalog::Find(const std::string& name) const {
    if (auto it = built_.find(name); it != built_.end()) {
        // The builder runs on every call, so callers never share a built description.
        auto description = std::make_shared<SceneDescription>(it->second());
        description->name = name;
        return description;
    }
    return source_ ? source_(name) : nullptr;
}

}  // namespace pf
