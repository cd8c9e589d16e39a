#pragma once
// The engine: owns every scene object, runs the frame, loads scenes and instances templates.
//
// One frame, in this order:
//   1. the backend has polled input into this frame's pointer state (before Frame is called);
//   2. finished scene loads are swapped in, then their completion callbacks run;
//   3. OnFirstFrame for behaviours enabled since the last frame;
//   4. fixed steps (FrameClock::fixedDeltaTime of scaled time each, as many as are due, at most
//      kMaxFixedStepsPerFrame): OnPhysicsStep on behaviours, then each system's PhysicsStep;
//   5. each system's PointerDispatch;
//   6. OnTick;
//   7. each system's AdvanceTime (tweens, delayed calls, timed tasks);
//   8. OnLateTick;
//   9. each system's Draw;
//  10. objects destroyed during the frame are torn down (OnDisable, OnDestroy) and freed.
// Within a phase, behaviours run in the order they were added to their objects (creation order).
// A behaviour whose type leaves OnTick, OnLateTick or OnPhysicsStep empty is called in it once;
// from then on the engine skips it there without reading it.
//
// Hierarchy order (loaded scenes in load order, the persistent scene last; in each, roots in
// order, every object before its children, depth first) is kept as a key on every object that
// grows along the order. An object made or a subtree moved gets keys in the gap between its new
// neighbours in the order, so no other key changes; only when a gap is used up (or the loaded
// scenes change) is every object numbered again, widely spaced, which keeps their order. Lists
// sorted by these keys therefore only have to place again the objects moved since they looked.
// Watches hear of every behaviour enabled and disabled, so systems can keep lists of the
// behaviours they visit every frame instead of searching the scene for them.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/base/clock.h"

namespace pf {

// Every engine system, in frame order, with the step above it works in. The engine runs a step's
// systems by these numbers, lowest first; a system states its place as
// `static constexpr SystemOrder kOrder = SystemOrder::...;`. Gaps leave room for a new one.
enum class SystemOrder : int {
    PointerInput = 100,  // input/    step 1: this frame's pointer state, polled by the backend
    Physics = 200,       // physics/  step 4: bodies move, then trigger entries are delivered
    Ui = 300,            // ui/       step 5: clicks, pointer down and up
    Tweens = 400,        // tween/    step 7: move / scale / fade tweens
    DelayedCalls = 410,  // time/     step 7: delayed calls, after the frame's tweens
    TimedTasks = 420,    // time/     step 7: timed tasks, last of the timers
    Cameras = 890,       // render/   step 9: the cameras the draw list reads
    DrawList = 900,      // render/   step 9: builds the draw list and hands it to the renderer
};

// Hears of behaviours as they are enabled (just before OnEnable) and disabled (just before OnDisable),
// and of objects that carry behaviours as they take a new place in the hierarchy order.
class BehaviourWatch {
public:
    virtual ~BehaviourWatch() = default;
    virtual void OnBehaviourEnabled(Behaviour& behaviour) = 0;
    virtual void OnBehaviourDisabled(Behaviour& behaviour) = 0;
    virtual void OnObjectMoved(const SceneObject& object) = 0;
};

// A piece of the platform that takes part in the frame (physics, tweens, UI, drawing).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void PhysicsStep(float /*dt*/) {}
    virtual void PointerDispatch() {}
    virtual void AdvanceTime(float /*scaledDt*/, float /*realDt*/) {}
    virtual void Draw() {}
};

class Engine {
public:
    static constexpr int kMaxFixedStepsPerFrame = 8;

    // The engine made last becomes the current one; there is one per game (or per test).
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    static Engine& Current();
    static bool HasCurrent();

    ObjectRegistry& Registry() { return registry_; }
    FrameClock& Clock() { return clock_; }
    DisplaySettings& Display() { return display_; }

    // --- objects ---
    // A new, active, empty object under a parent, or a root of the active scene.
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Destroyed at the end of this frame; it reads as live until then.
    void Destroy(SceneObject* object);
    void Destroy(Behaviour* behaviour);
    // Destroyed at the end of the frame in which `delay` seconds of scaled time have passed.
    void Destroy(SceneObject* object, float delay);
    // Torn down at once: disable and destroy phases run now and handles read as none.
    void DestroyNow(SceneObject* object);
    void DestroyNow(Behaviour* behaviour);

    // --- templates ---
    // Instances under `parent` (a root of the active scene when none) at the template's local values.
    SceneObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
    // Instances at a world position and rotation.
    SceneObject* Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation = Quat(1, 0, 0, 0),
                             Transform* parent = nullptr);

    // --- scenes ---
    using SceneSource = std::function<std::shared_ptr<const SceneDescription>(const std::string& name)>;
    // Where scene descriptions come from (files, or code in tests). Returning none fails the load.
    void SetSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
    // Scenes built by code, found before the scene source is asked.
    void RegisterScene(const std::string& name, std::function<SceneDescription()> build);
    // Single-mode load: in the next frame, every loaded scene but the persistent one is replaced by
    // the named scene, then `onComplete` runs. A scene that cannot be found leaves everything as it is.
    void LoadScene(const std::string& name, std::function<void()> onComplete = {});
    // Loads a scene at once, replacing loaded scenes (used to start the game).
    bool LoadSceneNow(const std::string& name);
    Scene* ActiveScene() { return activeScene_; }
    Scene& PersistentScene() { return *persistentScene_; }
    // Loaded scenes in load order, the persistent scene last. Kept up to date, so reading it costs nothing.
    const std::vector<Scene*>& LoadedScenes() const { return loadedScenes_; }

    // --- search ---
    // The first behaviour of type T over the loaded scenes, in hierarchy order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        VisitAll(includeInactive, [&](const SceneObject& o) {
            found = o.GetBehaviour<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        FindObjectsOfType(out, includeInactive);
        return out;
    }
    // The same into a list the caller keeps, so a search made every frame does not allocate.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
        out.clear();
        VisitAll(includeInactive, [&](const SceneObject& o) {
            for (const auto& b : o.Behaviours())
                if (T* t = SceneObject::Live<T>(b.get())) out.push_back(t);
            return true;
        });
    }
    // The first root object of that name over the loaded scenes.
    SceneObject* FindRoot(std::string_view name);

    // --- the frame ---
    void Frame(float realDelta);
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // The engine's system of type T, made on first use. Systems run in the order of T::kOrder
    // (a SystemOrder; tests may give a plain number).
    template <class T>
    T& System() {
        if (T* found = FindSystem<T>()) return *found;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddSystem(SystemSlot<T>(), std::move(owned), static_cast<int>(T::kOrder));
        return ref;
    }
    template <class T>
    T* FindSystem() {
        const size_t slot = SystemSlot<T>();
        return slot < systemSlots_.size() ? static_cast<T*>(systemSlots_[slot]) : nullptr;
    }

    // --- hierarchy order and watches ---
    // The object's place in the hierarchy order: a key that grows along the order.
    uint64_t HierarchyIndex(const SceneObject& object) const { return object.hierarchyIndex_; }
    // A behaviour's place: its object's, then its place among the object's behaviours.
    std::pair<uint64_t, uint32_t> HierarchyRank(const Behaviour& behaviour) const;
    // Counts the times every object was numbered again (the order stays, every key changes).
    uint64_t HierarchyRenumberings() const { return hierarchyRenumberings_; }
    // A watch first hears of every behaviour enabled now, then of each change. It must be removed
    // before it is destroyed, unless the engine goes first.
    void AddWatch(BehaviourWatch* watch);
    void RemoveWatch(BehaviourWatch* watch);

    // Calls OnTriggerEntry on a behaviour that is running (used by physics).
    static void SendTriggerEntry(Behaviour& behaviour, Collider& other);

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class Transform;
    friend class Lifecycle;

    template <class Visit>
    void VisitAll(bool includeInactive, Visit&& visit) {
        for (Scene* scene : LoadedScenes())
            for (size_t i = 0; i < scene->roots.size(); ++i)
                if (!scene->roots[i]->Owner().Walk(includeInactive, visit)) return;
    }

    // `moved` and its subtree now stand at their new place in the hierarchy: they get keys there.
    void HierarchyChanged(Transform& moved);
    uint64_t KeyBefore(const Transform& t) const;
    uint64_t KeyAfter(const Transform& t) const;
    void NumberHierarchy();
    void UpdateRuns(const Behaviour& behaviour);
    void NotifyEnabled(Behaviour& behaviour);
    void NotifyDisabled(Behaviour& behaviour);
    // A small number per system type, given on its first lookup: systems are looked up many times
    // a frame, and indexing a vector costs less than hashing a type.
    static size_t NewSystemSlot();
    template <class T>
    static size_t SystemSlot() {
        static const size_t slot = NewSystemSlot();
        return slot;
    }
    void AddSystem(size_t slot, std::unique_ptr<EngineSystem> system, int order);
    template <class Call>
    void ForEachSystem(Call&& call);
    SceneObject* NewObject(std::string name, Transform* parent, Scene* scene);
    SceneObject* Build(const TemplateNode& node, Transform* parent, Scene* scene, InstanceContext& ctx,
                       std::vector<std::pair<Behaviour*, const BehaviourRecipe*>>& recipes);
    void Configure(InstanceContext& ctx, std::vector<std::pair<Behaviour*, const BehaviourRecipe*>>& recipes);
    void Register(Behaviour* behaviour);
    std::shared_ptr<const SceneDescription> FindScene(const std::string& name);
    void SwapInScene(const SceneDescription& description);
    void RefreshLoadedScenes();
    void SwapInPendingLoads();
    void RunFirstFrames();
    void RunFixedSteps();
    template <uint8_t Bit, class Phase>
    void RunPhase(Phase&& phase);
    void TearDownQueued();
    void FreeGraveyard();
    void CompactRunOrder();

    ObjectRegistry registry_;
    FrameClock clock_;
    DisplaySettings display_;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // owned, unordered; index kept in a side map
    std::unordered_map<SceneObject*, size_t> objectIndex_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<std::unique_ptr<Behaviour>> behaviourGraveyard_;
    std::vector<Behaviour*> runOrder_;  // creation order; torn-down entries become null until compaction
    // Per run-order slot: the phases (Behaviour::PhaseBit flags) to call it in: none until it is live
    // with its first frame done, then those its type has not shown to be empty. Kept beside the
    // run order so a phase skips disabled behaviours (pooled objects) without reading them.
    std::vector<uint8_t> phasesToRun_;
    // Per run-order slot: its behaviour's transform (a behaviour never changes objects), so a phase
    // asks ahead for it without waiting for the behaviour's memory first.
    std::vector<Transform*> runTransforms_;
    bool runOrderHoles_ = false;
    static constexpr size_t kFirstQueueRoom = 64;
    std::vector<Handle<Behaviour>> firstFrameQueue_;
    std::vector<Handle<Behaviour>> firstFrameWork_;
    std::vector<Handle<SceneObject>> destroyQueue_;
    std::vector<Handle<Behaviour>> behaviourDestroyQueue_;
    struct TimedDestroy {
        Handle<SceneObject> object;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Scene*> loadedScenes_;
    std::unique_ptr<Scene> persistentScene_;
    Scene* activeScene_ = nullptr;
    int nextSceneId_ = 1;
    struct PendingLoad {
        std::string name;
        std::function<void()> onComplete;
    };
    std::vector<PendingLoad> pendingLoads_;
    std::unordered_map<std::string, std::function<SceneDescription()>> codeScenes_;
    SceneSource sceneSource_;
    std::vector<std::pair<int, std::unique_ptr<EngineSystem>>> systems_;
    std::vector<std::pair<int, std::unique_ptr<EngineSystem>>> pendingSystems_;
    int systemPassDepth_ = 0;
    std::vector<EngineSystem*> systemSlots_;  // by SystemSlot<T>(); null where none was made
    std::vector<BehaviourWatch*> watches_;
    uint64_t hierarchyRenumberings_ = 0;
    std::vector<SceneObject*> movedScratch_;
    double fixedAccumulator_ = 0.0;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

// Start-up calls: routines run once at application start, before the first scene is loaded.
void RegisterStartupCall(std::function<void()> call);
void RunStartupCalls();

// Registers a start-up call from a static initialiser: `static pf::StartupCall s(&Fn);`
struct StartupCall {
    explicit StartupCall(void (*call)()) { RegisterStartupCall(call); }
};

}  // namespace pf
