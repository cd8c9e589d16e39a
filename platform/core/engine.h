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
// Every object carries a key of its place in the hierarchy order (hierarchy_order.h). Watches hear of every behaviour enabled and disabled, so systems can keep lists of the
// behaviours they visit every frame instead of searching the scene for them.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/engine_systems.h"
#include "platform/core/hierarchy_order.h"
#include "platform/core/object.h"
#include "platform/core/run_order.h"
#include "platform/core/scene.h"
#include "platform/core/scene_catalog.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/base/clock.h"

namespace pf {

// Hears of behaviours as they are enabled (just before OnEnable) and disabled (just before OnDisable),
// and of objects that carry behaviours as they take a new place in the hierarchy order.
class BehaviourWatch {
public:
    virtual ~BehaviourWatch() = default;
    virtual void OnBehaviourEnabled(Behaviour& behaviour) = 0;
    virtual void OnBehaviourDisabled(Behaviour& behaviour) = 0;
    virtual void OnObjectMoved(const SceneObject& object) = 0;
};

class Engine {
public:
    // Enough for the longest frame the clock counts (FrameClock::maximumDeltaTime, 1/3 s, at the
    // 0.02 s step): a slow frame's physics keeps up with its ticks, so what moves in physics steps
    // (the dive) goes as far at 5 frames a second as at 60. Only a longer frame drops the backlog.
    static constexpr int kMaxFixedStepsPerFrame = 17;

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
    using SceneSource = SceneCatalog::Source;
    // Where scene descriptions come from (files, or code in tests). Returning none fails the load.
    void SetSceneSource(SceneSource source) { catalog_.SetSource(std::move(source)); }
    // Scenes built by code, found before the scene source is asked.
    void RegisterScene(const std::string& name, std::function<SceneDescription()> build) {
        catalog_.Register(name, std::move(build));
    }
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
        if (T* found = systems_.Find<T>()) return *found;
        return systems_.Add(std::make_unique<T>(), static_cast<int>(T::kOrder));
    }
    template <class T>
    T* FindSystem() {
        return systems_.Find<T>();
    }

    // --- hierarchy order and watches ---
    // The object's place in the hierarchy order: a key that grows along the order.
    uint64_t HierarchyIndex(const SceneObject& object) const { return object.HierarchyKey(); }
    // A behaviour's place: its object's, then its place among the object's behaviours.
    std::pair<uint64_t, uint32_t> HierarchyRank(const Behaviour& behaviour) const;
    // Counts the times every object was numbered again (the order stays, every key changes).
    uint64_t HierarchyRenumberings() const { return hierarchy_.Renumberings(); }
    // A watch first hears of every behaviour enabled now, then of each change. It must be removed
    // before it is destroyed, unless the engine goes first.
    void AddWatch(BehaviourWatch* watch);
    void RemoveWatch(BehaviourWatch* watch);

    // Calls OnTriggerEntry on a behaviour that is running (used by physics).
    static void SendTriggerEntry(Behaviour& behaviour, Collider& other);

    // --- what the core's own pieces (objects, transforms, the lifecycle) tell the engine ---
    // Only they make the pass.
    class CorePass {
        friend class SceneObject;
        friend class Transform;
        friend class Lifecycle;
        CorePass() = default;
    };
    // A behaviour just attached to its object: registered and given its run slot.
    void Attached(CorePass, Behaviour& behaviour);
    // The behaviour was enabled or disabled: its phases to run, its place in the first-frame
    // queue when it is due one, the watches.
    void Enabled(CorePass, Behaviour& behaviour, bool queueFirstFrame);
    void Disabled(CorePass, Behaviour& behaviour);
    // Its phases to run changed otherwise (its first frame is done).
    void PhasesChanged(CorePass, Behaviour& behaviour) { runOrder_.Update(behaviour); }
    // `moved` and its subtree now stand at their new place in the hierarchy: they get keys there.
    void HierarchyChanged(CorePass, Transform& moved) { HierarchyChanged(moved); }

private:

    template <class Visit>
    void VisitAll(bool includeInactive, Visit&& visit) {
        for (Scene* scene : LoadedScenes())
            for (size_t i = 0; i < scene->roots.size(); ++i)
                if (!scene->roots[i]->Owner().Walk(includeInactive, visit)) return;
    }

    // `moved` and its subtree now stand at their new place in the hierarchy: they get keys there.
    void HierarchyChanged(Transform& moved);
    SceneObject* NewObject(std::string name, Transform* parent, Scene* scene);
    SceneObject* Build(const TemplateNode& node, Transform* parent, Scene* scene, InstanceContext& ctx,
                       std::vector<std::pair<Behaviour*, const BehaviourRecipe*>>& recipes);
    void Configure(InstanceContext& ctx, std::vector<std::pair<Behaviour*, const BehaviourRecipe*>>& recipes);
    void SwapInScene(const SceneDescription& description);
    void RefreshLoadedScenes();
    void SwapInPendingLoads();
    void RunFirstFrames();
    void RunFixedSteps();
    void TearDownQueued();
    void FreeGraveyard();

    ObjectRegistry registry_;
    FrameClock clock_;
    DisplaySettings display_;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // owned, unordered; index kept in a side map
    std::unordered_map<SceneObject*, size_t> objectIndex_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<std::unique_ptr<Behaviour>> behaviourGraveyard_;
    RunOrder runOrder_;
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
    SceneCatalog catalog_;
    SystemList systems_;
    std::vector<BehaviourWatch*> watches_;
    HierarchyOrder hierarchy_;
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
