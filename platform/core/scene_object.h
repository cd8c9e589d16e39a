#pragma once
// Scene objects: a name, an active flag, a transform and behaviours in the order they were added.
// Look-ups that walk the hierarchy go in hierarchy order: the object before its children,
// children in sibling order, depth first. Without includeInactive they skip objects that are not
// active in the hierarchy (disabled behaviours on active objects are still found).
// GetBehaviour<T> remembers its answer per type (found or not) until the object's behaviours
// change, so asking every frame costs a short scan of pointers, not a type check per behaviour.
// The answers sit in the object itself, a few of them, the oldest making room for a new one: a
// scene-wide search asks every object about one more type, and must not make each of them allocate.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/hierarchy_order.h"
#include "platform/core/transform.h"

namespace pf {

struct Scene;

// What lets a transform carry its object into the scene of its new parent, and the engine put a
// new object in its scene: only they make one.
class SceneMovePass {
    friend class Transform;
    friend class Engine;
    SceneMovePass() = default;
};

// Where a scene object stands in its lifecycle. Only the lifecycle changes it.
struct ObjectLife {
    bool started = false;  // the lifecycle may run on this object (false while a template is being built)
    bool destroyQueued = false;
    bool dying = false;  // teardown has begun
    bool tornDown = false;
};

// Type checks made by behaviour look-ups so far: tests read it to show how a piece of work grows
// with the number of behaviours.
inline uint64_t g_behaviourTypeChecks = 0;
// One address per type, naming it in an object's look-up cache.
template <class T>
inline constexpr char kLookupKey = 0;

class SceneObject : public Object {
public:
    explicit SceneObject(std::string name) : transform_(*this), name_(std::move(name)) {}
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Deactivating disables every live behaviour below; activating creates and enables them.
    void SetActive(bool active);

    // Persistent objects survive scene loads. Marking a child marks its root.
    bool Persistent() const;
    void MarkPersistent();
    // Objects the game makes for itself at run time and that no scene file holds.
    bool NotSaved() const { return notSaved_; }
    void SetNotSaved(bool notSaved) { notSaved_ = notSaved; }

    Scene* GetScene() const { return scene_; }
    void MoveToScene(SceneMovePass, Scene* scene) { scene_ = scene; }
    // The lifecycle may run on it (false while a template is being built).
    bool LifecycleStarted() const { return life_.started; }
    // The key of its place in the hierarchy order (see hierarchy_order.h): it grows along the order.
    uint64_t HierarchyKey() const { return hierarchyKey_; }
    void SetHierarchyKey(HierarchyOrder::KeyPass, uint64_t key) { hierarchyKey_ = key; }
    // True from the moment a destroy was asked for.
    bool DestroyQueued() const { return life_.destroyQueued; }
    bool TornDown() const { return life_.tornDown; }

    // The lifecycle's hold on the object: its state, and voiding the remembered look-ups when it
    // tears a behaviour down.
    ObjectLife& Life(LifecyclePass) { return life_; }
    void ForgetLookups(LifecyclePass) { ForgetLookups(); }

    // What lets the engine take back a behaviour it frees: only it makes one.
    class EnginePass {
        friend class Engine;
        EnginePass() = default;
    };
    // Takes a torn-down behaviour out of the list and gives it up to the caller.
    std::unique_ptr<Behaviour> TakeBehaviour(EnginePass, const Behaviour& behaviour);

    // Adds a behaviour; on an active object that is already running, it is created and enabled at once.
    template <class T, class... Args>
    T* AddBehaviour(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

    template <class T>
    T* GetBehaviour() const {
        const void* key = &kLookupKey<T>;
        for (uint8_t i = 0; i < lookupCount_; ++i)
            if (lookups_[i].type == key) return static_cast<T*>(lookups_[i].found);
        T* found = nullptr;
        for (const auto& b : behaviours_)
            if ((found = Live<T>(b.get()))) break;
        Remember({key, const_cast<void*>(static_cast<const void*>(found))});
        return found;
    }
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (const auto& b : behaviours_)
            if (auto* t = Live<T>(b.get())) out.push_back(t);
        return out;
    }
    // This object, then its ancestors.
    template <class T>
    T* GetBehaviourInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t; t = t->Parent()) {
            const SceneObject& o = t->Owner();
            if (!includeInactive && !o.ActiveInHierarchy()) continue;
            if (T* found = o.GetBehaviour<T>()) return found;
        }
        return nullptr;
    }
    // This object, then its descendants in hierarchy order.
    template <class T>
    T* GetBehaviourInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const SceneObject& o) {
            found = o.GetBehaviour<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetBehavioursInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(includeInactive, [&](const SceneObject& o) {
            for (const auto& b : o.behaviours_)
                if (auto* t = Live<T>(b.get())) out.push_back(t);
            return true;
        });
        return out;
    }

    // The behaviour as a T, or none when it is not one or is torn down.
    template <class T>
    static T* Live(Behaviour* b) {
        ++g_behaviourTypeChecks;
        return b->TornDown() ? nullptr : dynamic_cast<T*>(b);
    }

    // Visits this object and its descendants in hierarchy order until the visitor returns false.
    // Returns false when the walk was stopped.
    template <class Visit>
    bool Walk(bool includeInactive, Visit&& visit) const {
        if (!includeInactive && !ActiveInHierarchy()) return true;
        return WalkBelowActive(includeInactive, visit);
    }

private:
    // The walk below an object already known to count (active, or inactive ones included): a
    // child's own flags decide, so no object climbs to the root again.
    template <class Visit>
    bool WalkBelowActive(bool includeInactive, Visit& visit) const {
        if (!visit(*this)) return false;
        for (const Transform* child : transform_.Children()) {
            const SceneObject& o = child->Owner();
            if (!includeInactive && (!o.activeSelf_ || o.life_.tornDown)) continue;
            if (!o.WalkBelowActive(includeInactive, visit)) return false;
        }
        return true;
    }

    void Attach(std::unique_ptr<Behaviour> behaviour);
    // The behaviours changed (one added, removed or torn down): remembered look-ups are void.
    void ForgetLookups() { lookupCount_ = nextLookup_ = 0; }

    struct CachedLookup {
        const void* type;
        void* found;  // a T*, or none
    };
    // Enough for every type the UI asks one of its objects about in a frame.
    static constexpr uint8_t kCachedLookups = 8;
    void Remember(const CachedLookup& lookup) const {
        if (lookupCount_ < kCachedLookups) {
            lookups_[lookupCount_++] = lookup;
            return;
        }
        lookups_[nextLookup_] = lookup;
        nextLookup_ = static_cast<uint8_t>((nextLookup_ + 1) % kCachedLookups);
    }

    Transform transform_;  // first: the part of an object a frame reads most
    std::string name_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    mutable std::array<CachedLookup, kCachedLookups> lookups_{};
    mutable uint8_t lookupCount_ = 0;
    mutable uint8_t nextLookup_ = 0;  // the oldest answer, the next to make room once all are in use
    uint64_t hierarchyKey_ = 0;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool notSaved_ = false;
    ObjectLife life_;
};

}  // namespace pf
