/*
 * Owns the scene objects and takes them from creation through the frame to destruction. New
 * objects are built inert, given their behaviours and configured, and only then handed to the
 * lifecycle, which may run game code that creates, enables or destroys more. For that reason work
 * lists are swapped out before they are walked and hold handles or ids rather than pointers.
 * Destroyed objects pass through teardown into a graveyard, which Frame empties as it ends, so
 * memory outlives the calls still using it.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/lifecycle.h"
#include "platform/core/scratch.h"
#include "platform/base/log.h"

namespace pf {

namespace {
// Set by the constructor and put back to previous_ by the destructor, so nested engines must be
// destroyed in the reverse order of their making.
Engine* g_current = nullptr;

std::vector<std::function<void()>>& StartupCallList() {
    // Built on first use, so static initialisers in other source files can register calls whatever
    // order they run in.
    static std::vector<std::function<void()>> calls;
    return calls;
}
}  // namespace

ObjectRegistry& Registry() { return Engine::Current().Registry(); }

void RegisterStartupCall(std::function<void()> call) { StartupCallList().push_back(std::move(call)); }

void RunStartupCalls() {
    static bool ran = false;
    if (ran) return;
    // Set before the loop, so a start-up call that gets back here does not start the list again.
    ran = true;
    for (auto& call : StartupCallList()) call();
}

Engine::Engine() : persistentScene_(std::make_unique<Scene>()), previous_(g_current) {
    persistentScene_->id = 0;
    persistentScene_->name = "Persistent";
    persistentScene_->persistent = true;
    auto first = std::make_unique<Scene>();
    // Ids count up from 1 and are not reused; 0 belongs to the persistent scene.
    first->id = nextSceneId_++;
    first->name = "Untitled";
    activeScene_ = first.get();
    scenes_.push_back(std::move(first));
    RefreshLoadedScenes();
    // The queues are swapped with scratch lists as they are worked off, so their room travels
    // between them: all start with some, and a frame that destroys a few objects does not allocate.
    for (auto* queue : {&firstFrameQueue_, &firstFrameWork_, &behaviourDestroyQueue_}) queue->reserve(kFirstQueueRoom);
    destroyQueue_.reserve(kFirstQueueRoom);
    timedDestroys_.reserve(kFirstQueueRoom);
    g_current = this;
}

Engine::~Engine() {
    for (Scene* scene : LoadedScenes()) {
        // A copy, because DestroyNow takes roots out of the hierarchy while this loop runs.
        // Watches and systems are still in place and this engine is still current, so teardown
        // code can reach them.
        std::vector<Transform*> roots = scene->roots;
        for (Transform* root : roots) DestroyNow(&root->Owner());
    }
    FreeGraveyard();
    systems_.Clear();
    watches_.clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    // The assert is gone in builds with NDEBUG, so code that may run without an engine has to ask
    // HasCurrent first.
    assert(g_current && "no engine: create a pf::Engine before making objects or reading handles");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// --- objects ---

SceneObject* Engine::NewObject(std::string name, Transform* parent, Scene* scene) {
    auto owned = std::make_unique<SceneObject>(std::move(name));
    SceneObject* object = owned.get();
    registry_.Add(object);
    // The slot the object is about to take: with three objects owned, slots 0 to 2 are in use and
    // it gets 3.
    objectIndex_[object] = objects_.size();
    objects_.push_back(std::move(owned));
    // The parent's scene wins over the one passed in; the active scene is the last resort.
    object->MoveToScene(SceneMovePass{}, parent ? parent->Owner().GetScene() : scene ? scene : activeScene_);
    object->GetTransform().JoinHierarchy(Transform::EnginePass{}, parent);
    HierarchyChanged(object->GetTransform());
    return object;
}

SceneObject* Engine::CreateObject(std::string name, Transform* parent) {
    SceneObject* object = NewObject(std::move(name), parent, nullptr);
    Lifecycle::ActivateTree(*object);  // empty: only lets the lifecycle run on it from now on
    return object;
}

void Engine::Destroy(SceneObject* object) {
    if (!object || !Lifecycle::QueueDestroy(*object)) return;
    // Held by handle: if DestroyNow gets to the object before the queue is worked off, the handle
    // reads as none and the entry is skipped.
    destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Behaviour* behaviour) {
    if (!behaviour || !Lifecycle::QueueDestroy(*behaviour)) return;
    behaviourDestroyQueue_.emplace_back(behaviour);
}

void Engine::Destroy(SceneObject* object, float delay) {
    if (!object) return;
    if (delay <= 0.0f) return Destroy(object);
    // Due on the scaled clock: a delay of 2 asked for at time 10 falls due at 12, and does not
    // come nearer while the time scale is 0.
    timedDestroys_.push_back({Handle<SceneObject>(object), clock_.time + delay});
}

void Engine::DestroyNow(SceneObject* object) {
    if (!object) return;
    Scratch<SceneObject*> subtree;
    // Fills the list with the objects torn down. On false nothing is freed here.
    if (!Lifecycle::TearDownTree(*object, *subtree)) return;
    // Free: out of the hierarchy, out of the registry and the run order, into the graveyard.
    object->GetTransform().LeaveHierarchy(Transform::EnginePass{});
    for (SceneObject* o : *subtree) {
        for (const auto& b : o->Behaviours()) {
            registry_.Remove(b->Id());
            runOrder_.Remove(*b);
        }
        registry_.Remove(o->Id());
        const size_t index = objectIndex_[o];
        objectIndex_.erase(o);
        // The object still owns its behaviours, so they go to the graveyard with it.
        graveyard_.push_back(std::move(objects_[index]));
        // Fills the gap with the last object, so removal costs the same however many there are.
        // With five objects, removing slot 1 moves slot 4 there and records its new index. When
        // the removed object is itself last, its slot is already empty, and going on would index a
        // null pointer.
        if (index + 1 != objects_.size()) {
            objects_[index] = std::move(objects_.back());
            objectIndex_[objects_[index].get()] = index;
        }
        objects_.pop_back();
    }
}

void Engine::DestroyNow(Behaviour* behaviour) {
    if (!behaviour || !Lifecycle::TearDown(*behaviour)) return;
    // Free: out of the registry, the run order and its object's list, into the graveyard.
    registry_.Remove(behaviour->Id());
    runOrder_.Remove(*behaviour);
    if (auto freed = behaviour->Owner().TakeBehaviour(SceneObject::EnginePass{}, *behaviour))
        behaviourGraveyard_.push_back(std::move(freed));
}

// --- templates ---

SceneObject* Engine::Build(const TemplateNode& node, Transform* parent, Scene* scene, InstanceContext& ctx,
                           std::vector<std::pair<Behaviour*, const BehaviourRecipe*>>& recipes) {
    // Works depth first, so a parent exists before its children and ctx.objects follows the order
    // of the template's nodes. Behaviours are created here but not configured.
    SceneObject* object = NewObject(node.name, parent, scene);
    object->SetActive(node.active);  // the lifecycle does not run on it yet: only the flag is set
    Transform& transform = object->GetTransform();
    transform.SetLocalPosition(node.position);
    transform.SetLocalRotation(node.rotation);
    transform.SetLocalScale(node.scale);
    ctx.objects.push_back(object);
    // Keeps a pointer into the template, which must therefore stay alive and unchanged until
    // Configure has run.
    for (const BehaviourRecipe& recipe : node.behaviours) recipes.emplace_back(recipe.create(*object), &recipe);
    for (const TemplateNode& child : node.children) Build(child, &transform, scene, ctx, recipes);
    return object;
}

// Runs once the whole tree is built, so each recipe finds all the instance's objects in ctx, even
// those that come after its own. A recipe with no configure function is passed over.
void Engine::Configure(InstanceContext& ctx, std::vector<std::pair<Behaviour*, const BehaviourRecipe*>>& recipes) {
    for (auto& [behaviour, recipe] : recipes)
        if (recipe->configure) recipe->configure(*behaviour, ctx);
}

SceneObject* Engine::Instantiate(const Template& tmpl, Transform* parent) {
    InstanceContext ctx;
    std::vector<std::pair<Behaviour*, const BehaviourRecipe*>> recipes;
    SceneObject* root = Build(tmpl.root, parent, nullptr, ctx, recipes);
    Configure(ctx, recipes);
    // Activation can run behaviours' code that destroys the new object. Looking it up again by id
    // gives the caller null in that case, instead of a pointer to something torn down.
    const ObjectId id = root->Id();
    Lifecycle::ActivateTree(*root);
    return static_cast<SceneObject*>(registry_.Get(id));
}

SceneObject* Engine::Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation, Transform* parent) {
    InstanceContext ctx;
    std::vector<std::pair<Behaviour*, const BehaviourRecipe*>> recipes;
    SceneObject* root = Build(tmpl.root, parent, nullptr, ctx, recipes);
    // Placed in the world before configuring and activating, so code run by either sees the final
    // place. This replaces the template root's own position and rotation; its scale stays.
    root->GetTransform().SetPosition(position);
    root->GetTransform().SetRotation(rotation);
    Configure(ctx, recipes);
    const ObjectId id = root->Id();
    Lifecycle::ActivateTree(*root);
    return static_cast<SceneObject*>(registry_.Get(id));
}

// --- scenes ---

void Engine::LoadScene(const std::string& name, std::function<void()> onComplete) {
    pendingLoads_.push_back({name, std::move(onComplete)});
}

bool Engine::LoadSceneNow(const std::string& name) {
    // Looked up before anything is torn down, so a failed load leaves the current scenes standing.
    auto description = catalog_.Find(name);
    if (!description) {
        LogError("Scene '" + name + "' could not be loaded");
        return false;
    }
    SwapInScene(*description);
    return true;
}

void Engine::SwapInScene(const SceneDescription& description) {
    for (auto& scene : scenes_) {
        // Copied because DestroyNow changes the scene's roots. The persistent scene is not in
        // scenes_, so its objects survive the swap.
        std::vector<Transform*> roots = scene->roots;
        for (Transform* root : roots) DestroyNow(&root->Owner());
    }
    scenes_.clear();
    auto scene = std::make_unique<Scene>();
    scene->id = nextSceneId_++;
    scene->name = description.name;
    activeScene_ = scene.get();
    scenes_.push_back(std::move(scene));
    // Must come before Build, which places each new object among loadedScenes_; until this call
    // that list still points at the scenes just freed.
    RefreshLoadedScenes();

    InstanceContext ctx;
    std::vector<std::pair<Behaviour*, const BehaviourRecipe*>> recipes;
    std::vector<ObjectId> roots;
    for (const TemplateNode& node : description.roots)
        roots.push_back(Build(node, nullptr, activeScene_, ctx, recipes)->Id());
    // The whole scene is built and configured before any root is activated, so the first
    // behaviours to run can find objects under later roots. Roots are kept by id since activating
    // one may destroy another.
    Configure(ctx, recipes);
    for (ObjectId id : roots)
        if (auto* root = static_cast<SceneObject*>(registry_.Get(id))) Lifecycle::ActivateTree(*root);
}

void Engine::SwapInPendingLoads() {
    if (pendingLoads_.empty()) return;
    std::vector<PendingLoad> loads;
    // Swapped out first, so a load asked for by a completion callback waits for the next frame and
    // does not disturb this loop.
    loads.swap(pendingLoads_);
    for (PendingLoad& load : loads) {
        // A failed load drops its callback, and the loads after it still go ahead.
        if (!LoadSceneNow(load.name)) continue;
        if (load.onComplete) load.onComplete();
    }
}

void Engine::RefreshLoadedScenes() {
    loadedScenes_.clear();
    for (auto& scene : scenes_) loadedScenes_.push_back(scene.get());
    loadedScenes_.push_back(persistentScene_.get());
    // Numbers all objects again, so keys read earlier no longer compare with new ones; EnabledList
    // notices through HierarchyRenumberings.
    hierarchy_.NumberAll(loadedScenes_);
}

// --- hierarchy order and watches ---

void Engine::HierarchyChanged(Transform& moved) {
    // An object just made has no behaviours yet: nothing listed can have moved with it.
    for (const SceneObject* o : hierarchy_.Place(moved, loadedScenes_))
        if (!o->Behaviours().empty())
            for (BehaviourWatch* watch : watches_) watch->OnObjectMoved(*o);
}

std::pair<uint64_t, uint32_t> Engine::HierarchyRank(const Behaviour& behaviour) const {
    return {behaviour.Owner().HierarchyKey(), behaviour.RunSlot()};
}

void Engine::AddWatch(BehaviourWatch* watch) {
    watches_.push_back(watch);
    // Walks inactive objects too and lets Live decide. The new watch is called from inside this
    // function, so it must be ready to receive before it is added.
    VisitAll(true, [watch](const SceneObject& o) {
        for (const auto& b : o.Behaviours())
            if (b->Live()) watch->OnBehaviourEnabled(*b);
        return true;
    });
}

void Engine::RemoveWatch(BehaviourWatch* watch) { std::erase(watches_, watch); }

void Engine::Attached(CorePass, Behaviour& behaviour) {
    registry_.Add(&behaviour);
    runOrder_.Add(behaviour);
}

void Engine::Enabled(CorePass, Behaviour& behaviour, bool queueFirstFrame) {
    runOrder_.Update(behaviour);
    if (queueFirstFrame) firstFrameQueue_.push_back(Handle<Behaviour>(&behaviour));
    // Goes by index, so the loop stays valid if a callback adds a watch and the vector grows.
    for (size_t i = 0; i < watches_.size(); ++i) watches_[i]->OnBehaviourEnabled(behaviour);
}

void Engine::Disabled(CorePass, Behaviour& behaviour) {
    runOrder_.Update(behaviour);
    for (size_t i = 0; i < watches_.size(); ++i) watches_[i]->OnBehaviourDisabled(behaviour);
}

SceneObject* Engine::FindRoot(std::string_view name) {
    for (Scene* scene : LoadedScenes())
        for (Transform* root : scene->roots)
            if (root->Owner().Name() == name && !root->Owner().TornDown()) return &root->Owner();
    return nullptr;
}

// --- the frame ---

void Engine::SendTriggerEntry(Behaviour& behaviour, Collider& other) { Lifecycle::SendTriggerEntry(behaviour, other); }

void Engine::RunFirstFrames() {
    firstFrameWork_.clear();
    // Leaves an empty queue behind, so behaviours enabled during these first frames get theirs in
    // the next frame.
    firstFrameWork_.swap(firstFrameQueue_);
    for (const Handle<Behaviour>& handle : firstFrameWork_)
        if (Behaviour* b = handle.Get()) Lifecycle::RunFirstFrame(*b);
}

void Engine::RunFixedSteps() {
    // Time short of a full step is carried over: with a 0.02 step, a 0.05 frame runs two steps and
    // leaves 0.01 for the next.
    fixedAccumulator_ += clock_.deltaTime;
    const double step = clock_.fixedDeltaTime;
    // A step of zero or less would use up no time, and each frame would run to the cap.
    if (step <= 0.0) return;
    int steps = 0;
    // A hair of tolerance so that frames of exactly one step length do not drift into skipping.
    while (fixedAccumulator_ + 1e-9 >= step) {
        if (steps == kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0.0;  // too far behind: drop the backlog rather than spiral
            break;
        }
        // May dip a hair below zero because of the tolerance; the next frame makes up for it.
        fixedAccumulator_ -= step;
        clock_.fixedTime += step;
        ++steps;
        runOrder_.Run<Behaviour::kPhysicsStepBit>();
        systems_.ForEach([step](EngineSystem& system) { system.PhysicsStep(static_cast<float>(step)); });
    }
}

void Engine::TearDownQueued() {
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (!timedDestroys_[i].object || timedDestroys_[i].at <= clock_.time) {
            if (SceneObject* o = timedDestroys_[i].object.Get()) Destroy(o);
            // Fills the gap with the last entry and leaves i where it is, since that entry has not
            // been looked at yet. An object found due was queued just above, so the loop below
            // tears it down in this same call.
            timedDestroys_[i] = timedDestroys_.back();
            timedDestroys_.pop_back();
        } else {
            ++i;
        }
    }
    // Teardown may queue more destroys; keep going until the queues are empty.
    while (!behaviourDestroyQueue_.empty() || !destroyQueue_.empty()) {
        Scratch<Handle<Behaviour>> behaviours;
        // Swapping lets teardown queue more without touching the list being walked; the outer loop
        // picks those up in another round. Handles to things already gone, say a behaviour whose
        // object went first, read as none.
        behaviours->swap(behaviourDestroyQueue_);
        for (auto& h : *behaviours)
            if (Behaviour* b = h.Get()) DestroyNow(b);
        Scratch<Handle<SceneObject>> objects;
        objects->swap(destroyQueue_);
        for (auto& h : *objects)
            if (SceneObject* o = h.Get()) DestroyNow(o);
    }
}

void Engine::FreeGraveyard() {
    graveyard_.clear();
    behaviourGraveyard_.clear();
}

void Engine::Frame(float realDelta) {
    if (realDelta < 0.0f) realDelta = 0.0f;
    clock_.unscaledDeltaTime = realDelta;
    // Capped first, then scaled: with a maximum of 1/3 s and a time scale of 0.5, a 0.5 s frame
    // gives a deltaTime of 1/6, while the unscaled delta stays 0.5.
    clock_.deltaTime = std::min(realDelta, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.unscaledTime += realDelta;
    clock_.time += clock_.deltaTime;
    ++clock_.frameCount;

    // Loads come before first frames, so behaviours of a scene swapped in now have their first
    // frame before their first tick.
    SwapInPendingLoads();
    RunFirstFrames();
    RunFixedSteps();
    systems_.ForEach([](EngineSystem& system) { system.PointerDispatch(); });
    runOrder_.Run<Behaviour::kTickBit>();
    systems_.ForEach([this](EngineSystem& system) { system.AdvanceTime(clock_.deltaTime, clock_.unscaledDeltaTime); });
    runOrder_.Run<Behaviour::kLateTickBit>();
    systems_.ForEach([](EngineSystem& system) { system.Draw(); });
    TearDownQueued();
    // Comes after all game code of the frame, so an object torn down by DestroyNow earlier in it
    // keeps its memory until here.
    FreeGraveyard();
    // Done last, when no phase is running through the order.
    runOrder_.Compact();
}

}  // namespace pf
