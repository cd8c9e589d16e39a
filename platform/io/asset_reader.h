#pragma once
// Reading scene and template files (JSON) into scene descriptions and templates.
// Everything is checked before anything is built: any fault is logged as
// "FILE: object "PATH", field TYPE.FIELD: what is wrong" and nothing comes back.
// The format is described in assets/README.md.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/template.h"

namespace pf {

class AssetLibrary;

// `file` names the text in messages (its asset path). `library` loads the templates that fields
// name; without one, template fields are refused.
std::shared_ptr<SceneDescription> ReadSceneText(std::string_view text, const std::string& file, AssetLibrary* library);
std::shared_ptr<Template> ReadTemplateText(std::string_view text, const std::string& file, AssetLibrary* library);

}  // namespace pf
