#include "platform/core/engine.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cassert>

#include "platform/core/lifecycle.h"
#include "platform/core/scratch.h"
#include "platform/base/log.h"

namespace pf {

namespace {
Engine* g_current = nullptr;

std::vector<std::function<void()>>& StartupCallList() {
    static std::vector<std::function<void()>> calls;
    return calls;
}
}  // namespace

ObjectRegistry& Registry() { return Engine::Current().Registry(); }

void RegisterStartupCall(std::function<void()> call) { StartupCallList().push_back(std::move(call)); }

void RunStartupCalls() {
    static bool ran = false;
    if (ran) return;
    ran = true;
    for (auto& call : StartupCallList()) call();
}

Engine::Engine() : persistentScene_(std::make_unique<Scene>()), previous_(g_current) {
    persistentScene_->id = 0;
    persistentScene_->name = "Persistent";
    persistentScene_->persistent = true;
    auto first = std::make_unique<Scene>();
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
        std::vector<Transform*> roots = scene->roots;
        for (Transform* root : roots) DestroyNow(&root->Owner());
    }
    FreeGraveyard();
    systems_.clear();
    pendingSystems_.clear();
    watches_.clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    assert(g_current && "no engine: create a pf::Engine before making objects or reading handles");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

size_t Engine::NewSystemSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void Engine::AddSystem(size_t slot, std::unique_ptr<EngineSystem> system, int order) {
    if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1, nullptr);
    systemSlots_[slot] = system.get();
    // A system made while the systems are being run waits until that pass is over, so the pass
    // neither skips nor repeats one.
    if (systemPassDepth_ > 0) {
        pendingSystems_.push_back({order, std::move(system)});
        return;
    }
    auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                               [](int o, const auto& entry) { return o < entry.first; });
    systems_.insert(at, {order, std::move(system)});
}

template <class Call>
void Engine::ForEachSystem(Call&& call) {
    ++systemPassDepth_;
    for (auto& entry : systems_) call(*entry.second);
    if (--systemPassDepth_ > 0 || pendingSystems_.empty()) return;
    std::vector<std::pair<int, std::unique_ptr<EngineSystem>>> pending;
    pending.swap(pendingSystems_);
    for (auto& [order, system] : pending) {
        auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                                   [](int o, const auto& entry) { return o < entry.first; });
        systems_.insert(at, {order, std::move(system)});
    }
}

// --- objects ---

SceneObject* Engine::NewObject(std::string name, Transform* parent, Scene* scene) {
    auto owned = std::make_unique<SceneObject>(std::move(name));
    SceneObject* object = owned.get();
    registry_.Add(object);
    objectIndex_[object] = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        object->scene_ = parent->owner_->scene_;
        object->transform_.parent_ = parent;
        parent->children_.push_back(&object->transform_);
    } else {
        object->scene_ = scene ? scene : activeScene_;
        object->scene_->roots.push_back(&object->transform_);
    }
    HierarchyChanged(object->transform_);
    return object;
}

SceneObject* Engine::CreateObject(std::string name, Transform* parent) {
    SceneObject* object = NewObject(std::move(name), parent, nullptr);
    Lifecycle::ActivateTree(*object);  // empty: only lets the lifecycle run on it from now on
    return object;
}

void Engine::Register(Behaviour* behaviour) {
    behaviour->order_ = static_cast<uint32_t>(runOrder_.size());
    runOrder_.push_back(behaviour);
    phasesToRun_.push_back(0);
    runTransforms_.push_back(&behaviour->owner_->transform_);
}

void Engine::UpdateRuns(const Behaviour& behaviour) {
    phasesToRun_[behaviour.order_] = behaviour.live_ && behaviour.firstFrameDone_
                                  ? static_cast<uint8_t>(Behaviour::kAllPhaseBits & ~behaviour.phasesUnused_)
                                  : 0;
}

void Engine::Destroy(SceneObject* object) {
    if (!object || object->destroyQueued_ || object->tornDown_) return;
    object->destroyQueued_ = true;
    destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Behaviour* behaviour) {
    if (!behaviour || behaviour->destroyQueued_ || behaviour->tornDown_) return;
    behaviour->destroyQueued_ = true;
    behaviourDestroyQueue_.emplace_back(behaviour);
}

void Engine::Destroy(SceneObject* object, float delay) {
    if (!object) return;
    if (delay <= 0.0f) return Destroy(object);
    timedDestroys_.push_back({Handle<SceneObject>(object), clock_.time + delay});
}

void Engine::DestroyNow(SceneObject* object) {
    if (!object) return;
    Scratch<SceneObject*> subtree;
    if (!Lifecycle::TearDownTree(*object, *subtree)) return;
    // Free: out of the hierarchy, out of the registry and the run order, into the graveyard.
    auto& siblings = object->transform_.Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object->transform_), siblings.end());
    object->transform_.parent_ = nullptr;
    object->transform_.MarkStale();
    for (SceneObject* o : *subtree) {
        for (auto& b : o->behaviours_) {
            registry_.Remove(b->Id());
            runOrder_[b->order_] = nullptr;
            phasesToRun_[b->order_] = 0;
            runTransforms_[b->order_] = nullptr;
            runOrderHoles_ = true;
        }
        registry_.Remove(o->Id());
        const size_t index = objectIndex_[o];
        objectIndex_.erase(o);
        graveyard_.push_back(std::move(objects_[index]));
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
    SceneObject& owner = *behaviour->owner_;
    registry_.Remove(behaviour->Id());
    runOrder_[behaviour->order_] = nullptr;
    phasesToRun_[behaviour->order_] = 0;
    runTransforms_[behaviour->order_] = nullptr;
    runOrderHoles_ = true;
    auto& list = owner.behaviours_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == behaviour) {
            behaviourGraveyard_.push_back(std::move(list[i]));
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    owner.ForgetLookups();
}

// --- templates ---

SceneObject* Engine::Build(const TemplateNode& node, Transform* parent, Scene* scene, InstanceContext& ctx,
                           std::vector<std::pair<Behaviour*, const BehaviourRecipe*>>& recipes) {
    SceneObject* object = NewObject(node.name, parent, scene);
    object->activeSelf_ = node.active;
    object->transform_.localPosition_ = node.position;
    object->transform_.localRotation_ = node.rotation;
    object->transform_.localScale_ = node.scale;
    ctx.objects.push_back(object);
    for (const BehaviourRecipe& recipe : node.behaviours) recipes.emplace_back(recipe.create(*object), &recipe);
    for (const TemplateNode& child : node.children) Build(child, &object->transform_, scene, ctx, recipes);
    return object;
}

void Engine::Configure(InstanceContext& ctx, std::vector<std::pair<Behaviour*, const BehaviourRecipe*>>& recipes) {
    for (auto& [behaviour, recipe] : recipes)
        if (recipe->configure) recipe->configure(*behaviour, ctx);
}

SceneObject* Engine::Instantiate(const Template& tmpl, Transform* parent) {
    InstanceContext ctx;
    std::vector<std::pair<Behaviour*, const BehaviourRecipe*>> recipes;
    SceneObject* root = Build(tmpl.root, parent, nullptr, ctx, recipes);
    Configure(ctx, recipes);
    const ObjectId id = root->Id();
    Lifecycle::ActivateTree(*root);
    return static_cast<SceneObject*>(registry_.Get(id));
}

SceneObject* Engine::Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation, Transform* parent) {
    InstanceContext ctx;
    std::vector<std::pair<Behaviour*, const BehaviourRecipe*>> recipes;
    SceneObject* root = Build(tmpl.root, parent, nullptr, ctx, recipes);
    root->transform_.SetPosition(position);
    root->transform_.SetRotation(rotation);
    Configure(ctx, recipes);
    const ObjectId id = root->Id();
    Lifecycle::ActivateTree(*root);
    return static_cast<SceneObject*>(registry_.Get(id));
}

// --- scenes ---

void Engine::RegisterScene(const std::string& name, std::function<SceneDescription()> build) {
    codeScenes_[name] = std::move(build);
}

std::shared_ptr<const SceneDescription> Engine::FindScene(const std::string& name) {
    auto it = codeScenes_.find(name);
    if (it != codeScenes_.end()) {
        auto description = std::make_shared<SceneDescription>(it->second());
        description->name = name;
        return description;
    }
    if (sceneSource_) return sceneSource_(name);
    return nullptr;
}

void Engine::LoadScene(const std::string& name, std::function<void()> onComplete) {
    pendingLoads_.push_back({name, std::move(onComplete)});
}

bool Engine::LoadSceneNow(const std::string& name) {
    auto description = FindScene(name);
    if (!description) {
        LogError("Scene '" + name + "' could not be loaded");
        return false;
    }
    SwapInScene(*description);
    return true;
}

void Engine::SwapInScene(const SceneDescription& description) {
    for (auto& scene : scenes_) {
        std::vector<Transform*> roots = scene->roots;
        for (Transform* root : roots) DestroyNow(&root->Owner());
    }
    scenes_.clear();
    auto scene = std::make_unique<Scene>();
    scene->id = nextSceneId_++;
    scene->name = description.name;
    activeScene_ = scene.get();
    scenes_.push_back(std::move(scene));
    RefreshLoadedScenes();

    InstanceContext ctx;
    std::vector<std::pair<Behaviour*, const BehaviourRecipe*>> recipes;
    std::vector<ObjectId> roots;
    for (const TemplateNode& node : description.roots)
        roots.push_back(Build(node, nullptr, activeScene_, ctx, recipes)->Id());
    Configure(ctx, recipes);
    for (ObjectId id : roots)
        if (auto* root = static_cast<SceneObject*>(registry_.Get(id))) Lifecycle::ActivateTree(*root);
}

void Engine::SwapInPendingLoads() {
    if (pendingLoads_.empty()) return;
    std::vector<PendingLoad> loads;
    loads.swap(pendingLoads_);
    for (PendingLoad& load : loads) {
        if (!LoadSceneNow(load.name)) continue;
        if (load.onComplete) load.onComplete();
    }
}

void Engine::RefreshLoadedScenes() {
    loadedScenes_.clear();
    for (auto& scene : scenes_) loadedScenes_.push_back(scene.get());
    loadedScenes_.push_back(persistentScene_.get());
    NumberHierarchy();
}

// --- hierarchy order and watches ---

namespace {
// Keys of a fresh numbering stand this far apart; a move takes at most kMoveStep of a gap per
// object, so a gap holds many objects appended one after another before all are numbered again.
constexpr uint64_t kNumberSpacing = uint64_t{1} << 32;
constexpr uint64_t kMoveStep = uint64_t{1} << 16;

const Transform& LastInSubtree(const Transform& t) {
    const Transform* at = &t;
    while (!at->Children().empty()) at = at->Children().back();
    return *at;
}

// Where `t` stands among its siblings; looked for from the end, where a move puts it.
size_t PlaceAmong(const std::vector<Transform*>& siblings, const Transform& t) {
    for (size_t i = siblings.size(); i-- > 0;)
        if (siblings[i] == &t) return i;
    return siblings.size();
}
}  // namespace

void Engine::NumberHierarchy() {
    uint64_t key = 0;
    auto number = [&key](auto& self, Transform& t) -> void {
        key += kNumberSpacing;
        t.owner_->hierarchyIndex_ = key;
        for (Transform* child : t.children_) self(self, *child);
    };
    for (Scene* scene : loadedScenes_)
        for (Transform* root : scene->roots) number(number, *root);
    ++hierarchyRenumberings_;
}

// The key of the object just before `t` in the order, 0 when none is.
uint64_t Engine::KeyBefore(const Transform& t) const {
    const std::vector<Transform*>& siblings = t.Siblings();
    const size_t place = PlaceAmong(siblings, t);
    if (place > 0 && place < siblings.size()) return LastInSubtree(*siblings[place - 1]).owner_->hierarchyIndex_;
    if (t.parent_) return t.parent_->owner_->hierarchyIndex_;
    const auto scene = std::find(loadedScenes_.begin(), loadedScenes_.end(), t.owner_->scene_);
    for (auto s = std::make_reverse_iterator(scene); s != loadedScenes_.rend(); ++s)
        if (!(*s)->roots.empty()) return LastInSubtree(*(*s)->roots.back()).owner_->hierarchyIndex_;
    return 0;
}

// The key of the object just after `t`'s subtree in the order, the largest key when none is.
uint64_t Engine::KeyAfter(const Transform& t) const {
    const Transform* at = &t;
    for (;;) {
        const std::vector<Transform*>& siblings = at->Siblings();
        const size_t place = PlaceAmong(siblings, *at);
        if (place + 1 < siblings.size()) return siblings[place + 1]->owner_->hierarchyIndex_;
        if (!at->parent_) break;
        at = at->parent_;
    }
    auto scene = std::find(loadedScenes_.begin(), loadedScenes_.end(), at->owner_->scene_);
    if (scene != loadedScenes_.end())
        for (++scene; scene != loadedScenes_.end(); ++scene)
            if (!(*scene)->roots.empty()) return (*scene)->roots.front()->owner_->hierarchyIndex_;
    return UINT64_MAX;
}

void Engine::HierarchyChanged(Transform& moved) {
    movedScratch_.clear();
    Lifecycle::CollectSubtree(moved.Owner(), movedScratch_);
    const uint64_t before = KeyBefore(moved);
    const uint64_t after = KeyAfter(moved);
    const uint64_t count = movedScratch_.size();
    if (after > before && after - before > count) {
        const uint64_t step = std::min((after - before) / (count + 1), kMoveStep);
        uint64_t key = before;
        for (SceneObject* o : movedScratch_) o->hierarchyIndex_ = key += step;
    } else {
        NumberHierarchy();  // the gap is used up
    }
    // An object just made has no behaviours yet: nothing listed can have moved with it.
    for (const SceneObject* o : movedScratch_)
        if (!o->behaviours_.empty())
            for (BehaviourWatch* watch : watches_) watch->OnObjectMoved(*o);
}

std::pair<uint64_t, uint32_t> Engine::HierarchyRank(const Behaviour& behaviour) const {
    return {behaviour.owner_->hierarchyIndex_, behaviour.order_};
}

void Engine::AddWatch(BehaviourWatch* watch) {
    watches_.push_back(watch);
    VisitAll(true, [watch](const SceneObject& o) {
        for (const auto& b : o.behaviours_)
            if (b->live_) watch->OnBehaviourEnabled(*b);
        return true;
    });
}

void Engine::RemoveWatch(BehaviourWatch* watch) { std::erase(watches_, watch); }

void Engine::NotifyEnabled(Behaviour& behaviour) {
    for (size_t i = 0; i < watches_.size(); ++i) watches_[i]->OnBehaviourEnabled(behaviour);
}

void Engine::NotifyDisabled(Behaviour& behaviour) {
    for (size_t i = 0; i < watches_.size(); ++i) watches_[i]->OnBehaviourDisabled(behaviour);
}

SceneObject* Engine::FindRoot(std::string_view name) {
    for (Scene* scene : LoadedScenes())
        for (Transform* root : scene->roots)
            if (root->Owner().Name() == name && !root->Owner().tornDown_) return &root->Owner();
    return nullptr;
}

// --- the frame ---

void Engine::SendTriggerEntry(Behaviour& behaviour, Collider& other) {
    if (behaviour.live_) behaviour.OnTriggerEntry(other);
}

// A behaviour whose type leaves the phase empty is called once; its default body marks the phase
// unused and the slot drops it, so a frame reads only behaviours with work in the phase. The
// behaviour is still readable after the call: one destroyed in it is freed at the frame's end.
// Most slots have nothing to run (pooled fish, panels), so the flags are read eight at a time.
template <uint8_t Bit, class Phase>
void Engine::RunPhase(Phase&& phase) {
    constexpr uint64_t kEveryByte = 0x0101010101010101ull * Bit;
    const size_t count = runOrder_.size();
    for (size_t i = 0; i < count;) {
        if (i + 8 <= count) {
            uint64_t eight;
            std::memcpy(&eight, phasesToRun_.data() + i, sizeof eight);  // a phase may grow phasesToRun_: read it afresh
            if (!(eight & kEveryByte)) {
                i += 8;
                continue;
            }
        }
        if (phasesToRun_[i] & Bit) {
            // As the draw list does: ask ahead for the behaviours, and the places of their objects, to
            // come. Slots, not working ones, are counted: in a large scene most slots hold behaviours
            // with nothing to do in this phase (a fish's modules, its sprites), so it looks far ahead
            // and asks only for the ones that will run.
            constexpr size_t kAhead = 4 * kPrefetchAhead;
            if (i + kAhead < count && (phasesToRun_[i + kAhead] & Bit)) {
                Prefetch(runOrder_[i + kAhead]);
                runTransforms_[i + kAhead]->Prefetch();
            }
            Behaviour& behaviour = *runOrder_[i];
            phase(behaviour);
            if (behaviour.phasesUnused_ & Bit) phasesToRun_[i] &= static_cast<uint8_t>(~Bit);
        }
        ++i;
    }
}

void Engine::RunFirstFrames() {
    firstFrameWork_.clear();
    firstFrameWork_.swap(firstFrameQueue_);
    for (const Handle<Behaviour>& handle : firstFrameWork_) {
        Behaviour* b = handle.Get();
        if (!b) continue;
        b->firstFrameQueued_ = false;
        if (b->live_ && !b->firstFrameDone_) {
            b->firstFrameDone_ = true;
            UpdateRuns(*b);
            b->OnFirstFrame();
        }
    }
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += clock_.deltaTime;
    const double step = clock_.fixedDeltaTime;
    if (step <= 0.0) return;
    int steps = 0;
    // A hair of tolerance so that frames of exactly one step length do not drift into skipping.
    while (fixedAccumulator_ + 1e-9 >= step) {
        if (steps == kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0.0;  // too far behind: drop the backlog rather than spiral
            break;
        }
        fixedAccumulator_ -= step;
        clock_.fixedTime += step;
        ++steps;
        RunPhase<Behaviour::kPhysicsStepBit>([](Behaviour& b) { b.OnPhysicsStep(); });
        ForEachSystem([step](EngineSystem& system) { system.PhysicsStep(static_cast<float>(step)); });
    }
}

void Engine::TearDownQueued() {
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (!timedDestroys_[i].object || timedDestroys_[i].at <= clock_.time) {
            if (SceneObject* o = timedDestroys_[i].object.Get()) Destroy(o);
            timedDestroys_[i] = timedDestroys_.back();
            timedDestroys_.pop_back();
        } else {
            ++i;
        }
    }
    // Teardown may queue more destroys; keep going until the queues are empty.
    while (!behaviourDestroyQueue_.empty() || !destroyQueue_.empty()) {
        Scratch<Handle<Behaviour>> behaviours;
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

void Engine::CompactRunOrder() {
    if (!runOrderHoles_) return;
    size_t out = 0;
    for (size_t i = 0; i < runOrder_.size(); ++i)
        if (Behaviour* b = runOrder_[i]) {
            b->order_ = static_cast<uint32_t>(out);
            phasesToRun_[out] = phasesToRun_[i];
            runTransforms_[out] = runTransforms_[i];
            runOrder_[out++] = b;
        }
    runOrder_.resize(out);
    phasesToRun_.resize(out);
    runTransforms_.resize(out);
    runOrderHoles_ = false;
}

void Engine::Frame(float realDelta) {
    if (realDelta < 0.0f) realDelta = 0.0f;
    clock_.unscaledDeltaTime = realDelta;
    clock_.deltaTime = std::min(realDelta, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.unscaledTime += realDelta;
    clock_.time += clock_.deltaTime;
    ++clock_.frameCount;

    SwapInPendingLoads();
    RunFirstFrames();
    RunFixedSteps();
    ForEachSystem([](EngineSystem& system) { system.PointerDispatch(); });
    RunPhase<Behaviour::kTickBit>([](Behaviour& b) { b.OnTick(); });
    ForEachSystem([this](EngineSystem& system) { system.AdvanceTime(clock_.deltaTime, clock_.unscaledDeltaTime); });
    RunPhase<Behaviour::kLateTickBit>([](Behaviour& b) { b.OnLateTick(); });
    ForEachSystem([](EngineSystem& system) { system.Draw(); });
    TearDownQueued();
    FreeGraveyard();
    CompactRunOrder();
}

}  // namespace pf
