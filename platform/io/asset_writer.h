#pragma once
// Writing live objects as scene or template file JSON, in the form the reader takes: every
// registered behaviour with all its fields. Objects marked not-saved (and what hangs below
// them) are left out, as are behaviours of unregistered types. What cannot be written
// faithfully (a reference out of the written tree, an ambiguous path) is listed in `errors`.
#include <string>
#include <vector>

#include "platform/core/serialize.h"

namespace pf {

struct WrittenFile {
    Json json;
    std::vector<std::string> errors;
};

WrittenFile WriteSceneJson(const std::vector<const SceneObject*>& roots);
WrittenFile WriteTemplateJson(const SceneObject& root);

}  // namespace pf
