#pragma once
// A fish template built in code: a fish, its hook attachment module, a box collider and a child
// "Mouth" point. Tests add modules of their own to it before any fish is made.
#include <memory>

#include "Script/Fish/Fish.h"
#include "Script/Fish/Modules/FishHookModule.h"
#include "platform/core/template.h"
#include "platform/physics/collider.h"

namespace deepline::testing_support {

inline std::shared_ptr<pf::Template> MakeFishTemplate(pf::Quat rotation = pf::Quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    auto tmpl = std::make_shared<pf::Template>();
    tmpl->root.name = "Fish";
    tmpl->root.rotation = rotation;
    tmpl->root.behaviours.push_back(pf::MakeBehaviourRecipe<Fish>("Fish"));
    tmpl->root.behaviours.push_back(pf::MakeBehaviourRecipe<FishHookModule>("FishHookModule"));
    tmpl->root.behaviours.push_back(pf::MakeBehaviourRecipe<pf::BoxCollider>("BoxCollider"));
    pf::TemplateNode mouth;
    mouth.name = "Mouth";
    tmpl->root.children.push_back(mouth);
    return tmpl;
}

}  // namespace deepline::testing_support
