/*
 * Handles the changes to an object that reach beyond it: switching its active state, moving its
 * whole tree to the persistent scene, and adding or giving up behaviours. Activation and scene
 * moves update the stored state before Lifecycle or Engine acts on it. Changes to the behaviour
 * list void the remembered look-ups.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/lifecycle.h"

namespace pf {

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (!t->Owner().activeSelf_ || t->Owner().life_.tornDown) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    const bool now = ActiveInHierarchy();
    // Under an inactive parent both answers are false, so only the flag changes and no behaviour
    // is touched.
    if (!life_.started || life_.tornDown || was == now) return;
    if (now) Lifecycle::ActivateTree(*this);
    else Lifecycle::DeactivateTree(*this);
}

bool SceneObject::Persistent() const { return scene_ && scene_->persistent; }

void SceneObject::MarkPersistent() {
    Transform* root = &transform_;
    while (root->Parent()) root = root->Parent();
    SceneObject& top = root->Owner();
    Scene& target = Engine::Current().PersistentScene();
    if (top.scene_ == &target) return;
    auto& roots = top.scene_->roots;
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    target.roots.push_back(root);
    std::vector<SceneObject*> subtree;
    Lifecycle::CollectSubtree(top, subtree);
    // Only the root is listed in a scene, so one entry moved above, but each object below holds
    // its own scene pointer.
    for (SceneObject* o : subtree) o->scene_ = &target;
    Engine::Current().HierarchyChanged(Engine::CorePass{}, *root);
}

void SceneObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour* b = behaviour.get();
    b->SetOwner(OwnerPass{}, *this);
    Engine::Current().Attached(Engine::CorePass{}, *b);
    behaviours_.push_back(std::move(behaviour));
    // Comes before the start, since a remembered "not found" would otherwise hide the new
    // behaviour from look-ups made there.
    ForgetLookups();
    Lifecycle::StartAttached(*b);
}

std::unique_ptr<Behaviour> SceneObject::TakeBehaviour(EnginePass, const Behaviour& behaviour) {
    std::unique_ptr<Behaviour> taken;
    const auto at = std::find_if(behaviours_.begin(), behaviours_.end(),
                                 [&](const std::unique_ptr<Behaviour>& b) { return b.get() == &behaviour; });
    if (at != behaviours_.end()) {
        // Moved out before the erase, which would otherwise destroy the behaviour.
        taken = std::move(*at);
        behaviours_.erase(at);
    }
    ForgetLookups();
    return taken;
}

}  // namespace pf
