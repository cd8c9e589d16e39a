/*
 * Moves behaviours through create, enable, first frame, disable and destroy by setting a flag in
 * their state first and running the callback after, so a callback that re-enters finds the step
 * already taken. Enable and Disable also tell the engine before the callback runs. Calls on a
 * whole subtree collect its objects first, since callbacks may change the tree under them.
 * Destroying has two stages: QueueDestroy only marks, while TearDown and TearDownTree run the
 * callbacks and leave freeing to the caller.
 */
#include "platform/core/lifecycle.h"

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scratch.h"

namespace pf {

namespace {
using Phase = Behaviour::LifePhase;
}  // namespace

void Lifecycle::Enable(Behaviour& b) {
    BehaviourLife& life = b.Life(LifecyclePass{});
    if (life.live || life.tornDown) return;
    life.live = true;
    // A behaviour disabled and enabled again before its first frame still has firstFrameQueued
    // set, so it is not queued twice.
    const bool queueFirstFrame = !life.firstFrameDone && !life.firstFrameQueued;
    if (queueFirstFrame) life.firstFrameQueued = true;
    Engine::Current().Enabled(Engine::CorePass{}, b, queueFirstFrame);
    b.RunLifePhase<Phase::Enable>(LifecyclePass{});
}

void Lifecycle::Disable(Behaviour& b) {
    BehaviourLife& life = b.Life(LifecyclePass{});
    if (!life.live) return;
    life.live = false;
    Engine::Current().Disabled(Engine::CorePass{}, b);
    b.RunLifePhase<Phase::Disable>(LifecyclePass{});
}

void Lifecycle::RunFirstFrame(Behaviour& b) {
    BehaviourLife& life = b.Life(LifecyclePass{});
    // Cleared even when the behaviour is not live: it then misses this turn, and its next Enable
    // can queue it again.
    life.firstFrameQueued = false;
    if (!life.live || life.firstFrameDone) return;
    // Set before the callback, so disabling and enabling inside OnFirstFrame does not queue
    // another first frame.
    life.firstFrameDone = true;
    Engine::Current().PhasesChanged(Engine::CorePass{}, b);
    b.RunLifePhase<Phase::FirstFrame>(LifecyclePass{});
}

void Lifecycle::SendTriggerEntry(Behaviour& b, Collider& other) {
    if (b.Live()) b.RunTriggerEntry(LifecyclePass{}, other);
}

bool Lifecycle::QueueDestroy(SceneObject& object) {
    ObjectLife& life = object.Life(LifecyclePass{});
    if (life.destroyQueued || life.tornDown) return false;
    life.destroyQueued = true;
    return true;
}

bool Lifecycle::QueueDestroy(Behaviour& b) {
    BehaviourLife& life = b.Life(LifecyclePass{});
    if (life.destroyQueued || life.tornDown) return false;
    life.destroyQueued = true;
    return true;
}

void Lifecycle::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) CollectSubtree(child->Owner(), out);
}

void Lifecycle::CreateAndEnable(Behaviour& b) {
    const ObjectId id = b.Id();
    ObjectRegistry& registry = Engine::Current().Registry();
    BehaviourLife& life = b.Life(LifecyclePass{});
    if (!life.created) {
        life.created = true;
        b.RunLifePhase<Phase::Create>(LifecyclePass{});
        // The registry is asked first: OnCreate may have freed the behaviour, and life lies inside
        // it.
        if (!registry.Get(id) || life.tornDown) return;
    }
    if (b.Enabled() && b.Owner().ActiveInHierarchy()) Enable(b);
}

void Lifecycle::StartAttached(Behaviour& b) {
    SceneObject& owner = b.Owner();
    // On an object not yet started the behaviour waits for ActivateTree, which creates it along
    // with the others.
    if (!owner.LifecycleStarted() || owner.TornDown() || !owner.ActiveInHierarchy()) return;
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
        object->Life(LifecyclePass{}).started = true;
        const auto& behaviours = object->Behaviours();
        // Indexed, with the size read each round, because OnCreate or OnEnable may add behaviours
        // to this object; those are reached too.
        for (size_t i = 0; i < behaviours.size(); ++i) {
            // The id is checked before the object is touched; a callback that deactivates the
            // object also ends its turn.
            if (!registry.Get(id) || !object->ActiveInHierarchy()) break;
            Behaviour* b = behaviours[i].get();
            if (!b->TornDown()) CreateAndEnable(*b);
        }
    }
}

void Lifecycle::DeactivateTree(SceneObject& root) {
    Scratch<SceneObject*> subtree;
    CollectSubtree(root, *subtree);
    // Handles, since one OnDisable may free a behaviour further down the list; that one then reads
    // as none.
    Scratch<Handle<Behaviour>> live;
    for (SceneObject* o : *subtree)
        for (const auto& b : o->Behaviours())
            if (b->Live()) live->emplace_back(b.get());
    for (auto& h : *live)
        if (Behaviour* b = h.Get()) Disable(*b);
}

bool Lifecycle::TearDown(Behaviour& b) {
    BehaviourLife& life = b.Life(LifecyclePass{});
    if (life.tornDown) return false;
    Disable(b);
    if (life.tornDown) return false;  // its OnDisable tore it down already
    // From here Enable refuses the behaviour and a nested TearDown returns false, so OnDestroy
    // cannot run twice.
    life.tornDown = true;
    b.Owner().ForgetLookups(LifecyclePass{});
    if (life.created) b.RunLifePhase<Phase::Destroy>(LifecyclePass{});
    return true;
}

bool Lifecycle::TearDownTree(SceneObject& root, std::vector<SceneObject*>& subtree) {
    ObjectLife& rootLife = root.Life(LifecyclePass{});
    if (rootLife.tornDown || rootLife.dying) return false;
    subtree.clear();
    CollectSubtree(root, subtree);
    // Marks the whole subtree before any callback: if a parent's OnDisable asks to tear down a
    // child, that call returns false and the child stays with this pass.
    for (SceneObject* o : subtree) o->Life(LifecyclePass{}).dying = true;
    const ObjectId rootId = root.Id();
    ObjectRegistry& registry = Engine::Current().Registry();

    // All are disabled before the first is destroyed: for objects A and B the order is A and B
    // OnDisable, then A and B OnDestroy.
    for (SceneObject* o : subtree)
        for (size_t i = 0; i < o->Behaviours().size(); ++i) Disable(*o->Behaviours()[i]);
    for (SceneObject* o : subtree)
        for (size_t i = 0; i < o->Behaviours().size(); ++i) {
            Behaviour& b = *o->Behaviours()[i];
            BehaviourLife& life = b.Life(LifecyclePass{});
            if (life.created && !life.tornDown) {
                life.tornDown = true;
                o->ForgetLookups(LifecyclePass{});
                b.RunLifePhase<Phase::Destroy>(LifecyclePass{});
            }
        }
    if (registry.Get(rootId) != &root) return false;

    // Callbacks may have added objects under the dying ones; they go too.
    subtree.clear();
    CollectSubtree(root, subtree);
    for (SceneObject* o : subtree) {
        o->Life(LifecyclePass{}).tornDown = true;
        o->ForgetLookups(LifecyclePass{});
        // Behaviours that were never created are marked here as well, without an OnDestroy.
        for (const auto& b : o->Behaviours()) {
            BehaviourLife& life = b->Life(LifecyclePass{});
            life.tornDown = true;
            life.live = false;
        }
    }
    return true;
}

}  // namespace pf
