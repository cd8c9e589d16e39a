#include "platform/core/lifecycle.h"

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scratch.h"

namespace pf {

void Lifecycle::Enable(Behaviour& b) {
    if (b.live_ || b.tornDown_) return;
    b.live_ = true;
    Engine::Current().Enabled(Engine::CorePass{}, b);
    b.OnEnable();
}

void Lifecycle::Disable(Behaviour& b) {
    if (!b.live_) return;
    b.live_ = false;
    Engine::Current().Disabled(Engine::CorePass{}, b);
    b.OnDisable();
}

void Lifecycle::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) CollectSubtree(child->Owner(), out);
}

void Lifecycle::CreateAndEnable(Behaviour& b) {
    const ObjectId id = b.Id();
    ObjectRegistry& registry = Engine::Current().Registry();
    if (!b.created_) {
        b.created_ = true;
        b.OnCreate();
        if (!registry.Get(id) || b.tornDown_) return;
    }
    if (b.enabled_ && b.owner_->ActiveInHierarchy()) Enable(b);
}

void Lifecycle::StartAttached(Behaviour& b) {
    SceneObject& owner = *b.owner_;
    if (!owner.started_ || owner.tornDown_ || !owner.ActiveInHierarchy()) return;
    CreateAndEnable(b);
}

void Lifecycle::ActivateTree(SceneObject& root) {
    // Ids, not pointers: a behaviour may destroy objects of this very subtree while it is created.
    Scratch<SceneObject*> subtree;
    CollectSubtree(root, *subtree);
    Scratch<ObjectId> ids;
    for (SceneObject* o : *subtree) ids->push_back(o->Id());
    ObjectRegistry& registry = Engine::Current().Registry();
    for (ObjectId id : *ids) {
        auto* object = static_cast<SceneObject*>(registry.Get(id));
        if (!object) continue;
        object->started_ = true;
        for (size_t i = 0; i < object->behaviours_.size(); ++i) {
            if (!registry.Get(id) || !object->ActiveInHierarchy()) break;
            Behaviour* b = object->behaviours_[i].get();
            if (!b->tornDown_) CreateAndEnable(*b);
        }
    }
}

void Lifecycle::DeactivateTree(SceneObject& root) {
    Scratch<SceneObject*> subtree;
    CollectSubtree(root, *subtree);
    Scratch<Handle<Behaviour>> live;
    for (SceneObject* o : *subtree)
        for (auto& b : o->behaviours_)
            if (b->live_) live->emplace_back(b.get());
    for (auto& h : *live)
        if (Behaviour* b = h.Get()) Disable(*b);
}

bool Lifecycle::TearDown(Behaviour& b) {
    if (b.tornDown_) return false;
    Disable(b);
    if (b.tornDown_) return false;  // its OnDisable tore it down already
    b.tornDown_ = true;
    b.owner_->ForgetLookups();
    if (b.created_) b.OnDestroy();
    return true;
}

bool Lifecycle::TearDownTree(SceneObject& root, std::vector<SceneObject*>& subtree) {
    if (root.tornDown_ || root.dying_) return false;
    subtree.clear();
    CollectSubtree(root, subtree);
    for (SceneObject* o : subtree) o->dying_ = true;
    const ObjectId rootId = root.Id();
    ObjectRegistry& registry = Engine::Current().Registry();

    for (SceneObject* o : subtree)
        for (size_t i = 0; i < o->behaviours_.size(); ++i) Disable(*o->behaviours_[i]);
    for (SceneObject* o : subtree)
        for (size_t i = 0; i < o->behaviours_.size(); ++i) {
            Behaviour& b = *o->behaviours_[i];
            if (b.created_ && !b.tornDown_) {
                b.tornDown_ = true;
                o->ForgetLookups();
                b.OnDestroy();
            }
        }
    if (registry.Get(rootId) != &root) return false;

    // Callbacks may have added objects under the dying ones; they go too.
    subtree.clear();
    CollectSubtree(root, subtree);
    for (SceneObject* o : subtree) {
        o->tornDown_ = true;
        o->ForgetLookups();
        for (auto& b : o->behaviours_) {
            b->tornDown_ = true;
            b->live_ = false;
        }
    }
    return true;
}

}  // namespace pf
