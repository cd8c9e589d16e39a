// The spawner's steps. A spawn, in order: rarity by weight; an idle fish of that rarity from any
// template (uniformly among templates, whatever their queue lengths); when every fish of it is out,
// a new instance of one of its templates; when no template has it at all, a rarity among the idle
// fish by their weights, else any idle fish, else a new instance of any template. The template's
// own rarity is read once from its root's Fish recipe, so the pick never has to make an instance.
#include "Script/Fish/FishManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeindex>

#include <glm/geometric.hpp>

#include "Script/Env/LoopSea.h"
#include "Script/Fish/Fish.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "platform/base/prefetch.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/core/type_lookup.h"
#include "platform/base/log.h"
#include "platform/math/random.h"

namespace deepline {

namespace {

// Whether the template's root carries a Fish and, if so, its authored rarity: the first Fish
// recipe of the root is applied to a free-standing Fish, which is never attached.
bool ReadTemplateFish(const pf::Template& tmpl, FishRarity& rarity) {
    // Stops at the first recipe whose registered type is Fish; a name the registry does not know
    // is passed over. With none found, rarity stays untouched and the false result keeps the
    // template out of CollectTemplatesByRarity.
    for (const pf::BehaviourRecipe& recipe : tmpl.root.behaviours) {
        const pf::BehaviourType* type = pf::FindBehaviourType(recipe.typeName);
        if (!type || type != pf::FindBehaviourType(std::type_index(typeid(Fish)))) continue;
        // The recipe writes its values into this local object, so reading the rarity costs no
        // scene object and no pool slot.
        Fish probe;
        if (recipe.configure) recipe.configure(probe, pf::InstanceContext{});
        rarity = probe.Rarity();
        return true;
    }
    return false;
}

}  // namespace

pf::Handle<FishManager> FishManager::s_Instance;

FishManager* FishManager::Instance() { return s_Instance.Get(); }

// Unlike Instance, this also works before the manager's OnCreate has set s_Instance, at the price
// of a search through the engine's objects.
FishManager* FishManager::Find() {
    FishManager* live = Instance();
    return live ? live : pf::Engine::Current().FindObjectOfType<FishManager>();
}

// Both hand out the manager as a HookableFishPool, so a caller needs to know that interface alone.
HookableFishPool* HookableFishPool::Instance() { return FishManager::Instance(); }
HookableFishPool* HookableFishPool::Find() { return FishManager::Find(); }

// --- queue ---

pf::Handle<Fish> FishManager::FishQueue::PopFront() {
    // The queue must not be empty. Taking a fish only moves head forward, so nothing is shifted;
    // the used slots are cleared at once when the last fish leaves.
    pf::Handle<Fish> fish = items[head++];
    if (head == items.size()) {
        items.clear();
        head = 0;
    }
    return fish;
}

void FishManager::FishQueue::PushBack(pf::Handle<Fish> fish) {
    // Used slots are cut away once they make up at least half of the vector: with 8 slots and head
    // at 4, the 4 live fish move to the front. The vector thus stays short without a shift on
    // every push.
    if (head > 0 && head * 2 >= items.size()) {
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(head));
        head = 0;
    }
    items.push_back(fish);
}

// --- lifecycle ---

void FishManager::OnCreate() {
    // The first manager stays. A second one asks for its own destruction and returns before it
    // builds a pool.
    FishManager* existing = Instance();
    if (existing && existing != this) {
        pf::Engine::Current().Destroy(this);
        return;
    }
    s_Instance = this;
    // Taken before any multiplier applies, because RecalculateSpawnInterval multiplies up from
    // this value each time.
    baseSpawnInterval = spawnInterval;
    // Room for the slow-downs of a full hook, so the first catch of such a fish does not allocate.
    spawnSpeedMultipliers.reserve(16);
    ResolveLoopSea();
    ResolveHookController();
    InitializePool();
}

void FishManager::OnDestroy() {
    // A rejected duplicate also comes through here and must not clear the handle of the manager in
    // charge.
    if (Instance() == this) s_Instance.Reset();
}

void FishManager::ResolveLoopSea() {
    // A sea already set is kept. Without one GetRandomSeaChunk returns null, and SpawnFish then
    // uses its world-position branch.
    if (!loopSea) loopSea = pf::Engine::Current().FindObjectOfType<LoopSea>();
    if (!loopSea) pf::LogWarning("[FishManager] 未找到 LoopSea，鱼将以世界坐标生成，不会跟随海洋移动。", this);
}

void FishManager::ResolveHookController() {
    // Without a controller HookDepth gives 0, spawn points are not tested against the hook, and
    // depth windows do not recycle fish.
    if (!hookController) hookController = pf::Engine::Current().FindObjectOfType<HookController>();
    if (!hookController)
        pf::LogWarning("[FishManager] 未找到 HookController，鱼生成时将不检测与鱼钩的距离。", this);
}

pf::Transform* FishManager::PoolTransform() const {
    pf::SceneObject* root = poolRoot.Get();
    return root ? &root->GetTransform() : nullptr;
}

void FishManager::InitializePool() {
    // A root already set is used as it is. One made here is marked as not saved, since it holds
    // objects created at run time.
    if (!poolRoot) {
        pf::SceneObject* root = pf::Engine::Current().CreateObject("FishPool");
        root->SetNotSaved(true);
        root->GetTransform().SetParent(&GetTransform(), true);
        poolRoot = root;
    }
    for (const pf::TemplateRef& tmpl : fishTemplates) {
        if (!tmpl) continue;
        FishQueue queue;
        for (int32_t i = 0; i < defaultPoolSize; ++i) {
            if (Fish* fish = CreateFish(tmpl)) {
                // Sends the new fish through the ordinary return path, so its modules get their
                // pool hooks and it waits in the same state as a fish that has been out.
                fish->OnReturnToPool(PoolTransform());
                queue.PushBack(fish);
            }
        }
        PoolEntry* entry = FindEntry(tmpl.get());
        if (!entry) {
            entry = &fishPool.emplace_back();
            entry->tmpl = tmpl;
            entry->hasFish = ReadTemplateFish(*tmpl, entry->rarity);
            if (const FishDepthWindow* window = FindWindow(tmpl.get())) {
                // anyWindow lets the spawner and the bounds check skip reading hook and rod depth
                // when no template has a window.
                entry->windowed = anyWindow = true;
                entry->minDepth = window->minDepth;
                entry->maxDepth = window->maxDepth;
            }
        }
        // Counts the fish really made, which is fewer than defaultPoolSize if an instance failed.
        entry->fishMade = queue.Size();
        entry->queue = std::move(queue);
    }
    ReservePoolRoom();
}

// Makes room for the case where every fish made is idle at once, in each queue and in the root's
// child list, so that returning fish during play need not grow them. It must run again whenever
// fishMade rises.
void FishManager::ReservePoolRoom() {
    size_t fishMade = 0;
    for (PoolEntry& entry : fishPool) {
        entry.queue.ReserveFor(entry.fishMade);
        fishMade += entry.fishMade;
    }
    if (pf::Transform* pool = PoolTransform()) pool->ReserveChildren(fishMade);
}

FishManager::PoolEntry* FishManager::FindEntry(const pf::Template* tmpl) {
    for (PoolEntry& entry : fishPool)
        if (entry.tmpl.get() == tmpl) return &entry;
    return nullptr;
}

// The first window listed for a template wins; null means the template may appear at any depth.
const FishDepthWindow* FishManager::FindWindow(const pf::Template* tmpl) const {
    for (const FishDepthWindow& window : depthWindows)
        if (window.fish.get() == tmpl) return &window;
    return nullptr;
}

float FishManager::HookDepth() const {
    const HookController* controller = hookController.Get();
    return controller ? controller->CurrentDepth() : 0.0f;
}

bool FishManager::FitsPickDepth(const PoolEntry& entry) const {
    // Both ends count as inside. The depth tested is pickDepth, which TrySpawnFish sets, so the
    // answer is meaningful only during a pick.
    return !entry.windowed || (pickDepth >= entry.minDepth && pickDepth <= entry.maxDepth);
}

// Measures the fish's own depth below the rod, not the hook's. The margin widens the window on
// both sides: for 50 to 100 with a margin of 10, a fish goes below 40 or beyond 110 but stays at
// exactly 110.
bool FishManager::OutsideWindow(const PoolEntry& entry, const pf::Transform& place, float rodY) const {
    if (!entry.windowed) return false;
    const float depth = rodY - place.Position().y;
    return depth < entry.minDepth - depthWindowMargin || depth > entry.maxDepth + depthWindowMargin;
}

// Gives null, after removing the instance, when the template's root has no Fish. The result is in
// no queue and on no active list; the caller must put it in one.
Fish* FishManager::CreateFish(const pf::TemplateRef& tmpl) {
    pf::Engine& engine = pf::Engine::Current();
    pf::SceneObject* instance = engine.Instantiate(*tmpl, PoolTransform());
    if (!instance) return nullptr;
    Fish* fish = instance->GetBehaviour<Fish>();
    if (!fish) {
        pf::LogError("[FishManager] 预制体 '" + tmpl->root.name + "' 缺少 Fish 组件！", this);
        engine.Destroy(instance);
        return nullptr;
    }
    // RecycleFish finds the way back to the right queue through this reference and destroys a fish
    // that has none.
    fish->SetSourceTemplate(tmpl);
    instance->SetName(tmpl->root.name);
    return fish;
}

void FishManager::OnTick() {
    if (!isGameActive) return;
    spawnTimer -= pf::Engine::Current().Clock().deltaTime;
    if (spawnTimer <= 0.0f) {
        // The timer is set anew, not added to, so a long frame yields one attempt and no burst. A
        // refused attempt also waits a full interval.
        spawnTimer = spawnInterval;
        TrySpawnFish();
    }
    CheckFishBounds();
}

// --- spawning ---

void FishManager::TrySpawnFish() {
    if (fishPool.empty() || !isGameActive) return;
    // Compared as signed numbers: against a cap of -1 an unsigned comparison would see a huge
    // limit and let fish through.
    if (static_cast<int64_t>(activeFishes.size()) >= CurrentMaxActiveFishCount()) return;
    // Read once for the whole attempt, so that each fallback below judges the templates by the
    // same depth.
    pickDepth = anyWindow ? HookDepth() : 0.0f;

    const FishRarity rarity = PickRarityByWeight();
    CollectIdleCandidates(&rarity, candidateEntries);
    if (candidateEntries.empty()) {
        CollectTemplatesByRarity(rarity, templatesOfRarity);
        if (!templatesOfRarity.empty()) {
            // Every fish of this rarity is out: the pool grows by one.
            SpawnNewFishOf(templatesOfRarity);
            return;
        }
        // Reached when no template that fits the depth has the drawn rarity. If nothing is idle
        // this gives Common, both searches stay empty and control runs on to the last fallback.
        const FishRarity available = PickRarityByWeightFromAvailable();
        CollectIdleCandidates(&available, candidateEntries);
        if (candidateEntries.empty()) CollectIdleCandidates(nullptr, candidateEntries);
    }
    if (!candidateEntries.empty()) {
        const int pick = pf::GlobalRandom().Range(static_cast<int>(candidateEntries.size()));
        SpawnFromQueue(candidateEntries[static_cast<size_t>(pick)]);
        return;
    }
    // Nothing suitable is idle, so a fresh rarity is drawn for a new instance; if that has no
    // template either, any template that fits the depth may be picked.
    CollectTemplatesByRarity(PickRarityByWeight(), templatesOfRarity);
    if (templatesOfRarity.empty())
        for (size_t i = 0; i < fishPool.size(); ++i)
            if (FitsPickDepth(fishPool[i])) templatesOfRarity.push_back(i);
    SpawnNewFishOf(templatesOfRarity);
}

// Writes indices into fishPool, not fish. A queue is judged by its front fish, the one
// SpawnFromQueue would take; a null rarity accepts any queue that is not empty.
void FishManager::CollectIdleCandidates(const FishRarity* rarity, std::vector<size_t>& output) const {
    output.clear();
    for (size_t i = 0; i < fishPool.size(); ++i) {
        const FishQueue& queue = fishPool[i].queue;
        if (queue.Empty() || !FitsPickDepth(fishPool[i])) continue;
        const Fish* front = queue.Front().Get();
        if (!rarity || (front && front->Rarity() == *rarity)) output.push_back(i);
    }
}

void FishManager::SpawnFromQueue(size_t entryIndex) {
    // A destroyed front (possible only among any-rarity candidates) is dropped without a spawn.
    if (Fish* fish = fishPool[entryIndex].queue.PopFront().Get()) SpawnFish(fish);
}

void FishManager::SpawnNewFishOf(const std::vector<size_t>& entryIndices) {
    if (entryIndices.empty()) return;
    const int pick = pf::GlobalRandom().Range(static_cast<int>(entryIndices.size()));
    PoolEntry& entry = fishPool[entryIndices[static_cast<size_t>(pick)]];
    Fish* fish = CreateFish(entry.tmpl);
    if (!fish) return;
    // Counted only once the instance exists, and before ReservePoolRoom, which sizes the queue
    // from this number.
    ++entry.fishMade;
    ReservePoolRoom();
    SpawnFish(fish);
}

// The fish is placed and listed before OnGetFromPool, so its modules wake at the final position
// and may already hand it back through the manager.
void FishManager::SpawnFish(Fish* fish) {
    if (pf::Transform* chunk = GetRandomSeaChunk()) {
        fish->GetTransform().SetParent(chunk, false);
        // The bounds are read in the chunk's local space here, so the same numbers serve each
        // chunk wherever the loop has moved it. Without a chunk they are taken as world
        // coordinates and the parent is left alone.
        fish->GetTransform().SetLocalPosition(GetSpawnLocalPosition(chunk));
    } else {
        fish->GetTransform().SetPosition(RandomPointInSpawnBounds());
    }
    AddActive(*fish);
    fish->SetIsFreeSwimming(true);
    fish->OnGetFromPool();
}

FishRarity FishManager::PickRarityByWeight() const {
    // Added up in 64 bits because five 32-bit weights can overflow, then clamped to what Range
    // takes. With weights 60, 25, 10, 4 and 1, a draw of 88 is past 60 and 85 but under 95, so it
    // gives Rare.
    const int64_t total = int64_t{weightCommon} + weightUncommon + weightRare + weightEpic + weightLegendary;
    const int64_t r = pf::GlobalRandom().Range(static_cast<int>(std::clamp<int64_t>(total, 0, INT32_MAX)));
    if (r < weightCommon) return FishRarity::Common;
    if (r < int64_t{weightCommon} + weightUncommon) return FishRarity::Uncommon;
    if (r < int64_t{weightCommon} + weightUncommon + weightRare) return FishRarity::Rare;
    if (r < int64_t{weightCommon} + weightUncommon + weightRare + weightEpic) return FishRarity::Epic;
    return FishRarity::Legendary;
}

int32_t FishManager::GetRarityWeight(FishRarity rarity) const {
    switch (rarity) {
        case FishRarity::Uncommon: return weightUncommon;
        case FishRarity::Rare: return weightRare;
        case FishRarity::Epic: return weightEpic;
        case FishRarity::Legendary: return weightLegendary;
        default: return weightCommon;
    }
}

FishRarity FishManager::PickRarityByWeightFromAvailable() {
    availableRarities.clear();
    int64_t total = 0;
    for (const PoolEntry& entry : fishPool) {
        if (entry.queue.Empty() || !FitsPickDepth(entry)) continue;
        const Fish* front = entry.queue.Front().Get();
        if (!front) continue;
        const FishRarity rarity = front->Rarity();
        // Each rarity enters once, however many queues hold it; otherwise a rarity spread over
        // many templates would be drawn more often than its weight says.
        const bool listed = std::any_of(availableRarities.begin(), availableRarities.end(),
                                        [rarity](const auto& pair) { return pair.first == rarity; });
        if (listed) continue;
        const int32_t weight = GetRarityWeight(rarity);
        availableRarities.emplace_back(rarity, weight);
        total += weight;
    }
    if (availableRarities.empty()) return FishRarity::Common;
    const int64_t r = pf::GlobalRandom().Range(static_cast<int>(std::clamp<int64_t>(total, 0, INT32_MAX)));
    int64_t sum = 0;
    // Walks the running sum: with Rare at 10 and Epic at 4 the total is 14, and a draw of 11
    // passes 10 but is under 14, so Epic is picked.
    for (const auto& [rarity, weight] : availableRarities) {
        sum += weight;
        if (r < sum) return rarity;
    }
    return availableRarities.back().first;
}

// Goes by the rarity read from the template, so it also finds templates whose fish are all out.
void FishManager::CollectTemplatesByRarity(FishRarity rarity, std::vector<size_t>& output) const {
    output.clear();
    for (size_t i = 0; i < fishPool.size(); ++i)
        if (fishPool[i].hasFish && fishPool[i].rarity == rarity && FitsPickDepth(fishPool[i])) output.push_back(i);
}

// --- placement ---

pf::Transform* FishManager::GetRandomSeaChunk() const {
    const LoopSea* sea = loopSea.Get();
    if (!sea) return nullptr;
    const std::vector<LoopSea::ChunkRef>& chunks = sea->GetChunks();
    if (chunks.empty()) return nullptr;
    pf::SceneObject* chunk = chunks[static_cast<size_t>(pf::GlobalRandom().Range(static_cast<int>(chunks.size())))].Get();
    return chunk ? &chunk->GetTransform() : nullptr;
}

// The bounds are packed as x from spawnBounds.x to .y and y from .z to .w.
pf::Vec3 FishManager::RandomPointInSpawnBounds() const {
    pf::Random& random = pf::GlobalRandom();
    const float x = random.Range(spawnBounds.x, spawnBounds.y);
    const float y = random.Range(spawnBounds.z, spawnBounds.w);
    return pf::Vec3(x, y, 0.0f);
}

pf::Vec3 FishManager::GetSpawnLocalPosition(pf::Transform* chunk) const {
    const HookController* controller = hookController.Get();
    const pf::Transform* hookPoint = controller ? controller->HookPoint() : nullptr;
    if (!hookPoint || !chunk) return RandomPointInSpawnBounds();

    // The hook is brought into the chunk's space because the candidate points are local to it; the
    // distance limit is thus measured in local units.
    const pf::Vec3 local = chunk->InverseTransformPoint(hookPoint->Position());
    const pf::Vec2 hook(local.x, local.y);
    constexpr int kTries = 30;
    // The number of tries is bounded, since the distance asked for may leave no valid point inside
    // the bounds at all.
    for (int i = 0; i < kTries; ++i) {
        const pf::Vec3 p = RandomPointInSpawnBounds();
        if (glm::distance(pf::Vec2(p.x, p.y), hook) >= minSpawnDistanceFromHook) return p;
    }
    // Nowhere far enough: the corner farthest from the hook, ties to the earlier corner.
    const pf::Vec2 corners[] = {{spawnBounds.x, spawnBounds.z},
                                {spawnBounds.x, spawnBounds.w},
                                {spawnBounds.y, spawnBounds.z},
                                {spawnBounds.y, spawnBounds.w}};
    pf::Vec2 best = corners[0];
    float bestDistance = glm::distance(best, hook);
    for (const pf::Vec2& corner : corners) {
        const float distance = glm::distance(corner, hook);
        // The strict comparison is what leaves a tie with the earlier corner.
        if (distance > bestDistance) {
            best = corner;
            bestDistance = distance;
        }
    }
    return pf::Vec3(best.x, best.y, 0.0f);
}

// --- recycling ---

void FishManager::CheckFishBounds() {
    // Each check is a few instructions, so the memory is asked for further ahead than in most loops.
    constexpr size_t kAhead = 4 * pf::kPrefetchAhead;
    const HookController* controller = hookController.Get();
    const pf::Transform* rod = anyWindow && controller ? controller->RodPoint() : nullptr;
    const float rodY = rod ? rod->Position().y : 0.0f;
    // Runs backwards because recycling erases slot i, which shifts only slots already visited. The
    // size is tested again as a fish's pool hooks may take further fish off the list.
    for (size_t i = activeFishes.size(); i-- > 0;) {
        if (i >= activeFishes.size()) continue;
        // The fish lie all over memory in the order they swam out: their places are asked for
        // ahead. A place is kept only while its fish exists, so the fish's handle is read only
        // for the few that cross the bound.
        if (i >= kAhead)
            if (const pf::Transform* ahead = activePlaces[i - kAhead]) ahead->Prefetch();
        const pf::Transform* place = activePlaces[i];
        if (!place) continue;
        const size_t entry = activeEntries[i];
        // An entry index equal to fishPool.size() means the fish has no pool entry, and so no
        // window to stray from.
        const bool strayed = rod && entry < fishPool.size() && OutsideWindow(fishPool[entry], *place, rodY);
        if (strayed || place->LocalPosition().x < recycleLeftBound)
            if (Fish* fish = activeFishes[i].Get()) RecycleFish(*fish, i);
    }
}

// Called as a fish is destroyed. Clearing its raw transform pointer makes CheckFishBounds pass
// over the slot instead of reading freed memory.
void FishManager::ForgetFish(const Fish& fish) {
    if (const size_t index = ActiveIndexOf(fish); index < activePlaces.size()) activePlaces[index] = nullptr;
}

// Also takes fish that are not on the active list, such as one let off the hook: the index is then
// past the end and EraseActive ignores it. A fish already pooled is left alone, so it cannot be
// queued twice.
void FishManager::ReturnFishToPool(Fish* fish) {
    if (!fish || fish->IsInPool()) return;
    RecycleFish(*fish, ActiveIndexOf(*fish));
}

void FishManager::RecycleFish(Fish& fish, size_t activeIndex) {
    // Comes first because the index holds only until the list changes, and the pool hooks run
    // later on may change it.
    EraseActive(activeIndex);
    PoolEntry* entry = fish.SourceTemplate() ? FindEntry(fish.SourceTemplate().get()) : nullptr;
    if (!entry) {
        pf::Engine::Current().Destroy(&fish.Owner());
        return;
    }
    fish.OnReturnToPool(PoolTransform());
    // Queued after OnReturnToPool, so a fish found in a queue has already been switched off and
    // moved under the pool root.
    entry->queue.PushBack(&fish);
}

void FishManager::RemoveActiveFish(Fish* fish) {
    if (fish) EraseActive(ActiveIndexOf(*fish));
}

void FishManager::AddActiveFish(Fish* fish) {
    // Null, pooled and already listed fish are ignored; a double entry would count twice against
    // the cap.
    if (!fish || fish->IsInPool() || ActiveIndexOf(*fish) < activeFishes.size()) return;
    AddActive(*fish);
}

// A hookable fish of another class casts to null here, which all three calls accept and ignore.
void FishManager::TakeHookedFish(HookableFish& fish) { RemoveActiveFish(dynamic_cast<Fish*>(&fish)); }
void FishManager::PoolDroppedFish(HookableFish& fish) { ReturnFishToPool(dynamic_cast<Fish*>(&fish)); }
void FishManager::FreeReleasedFish(HookableFish& fish) { AddActiveFish(dynamic_cast<Fish*>(&fish)); }

// A linear search by id that returns the list's size for a fish not found; callers rely on that
// value being out of range.
size_t FishManager::ActiveIndexOf(const Fish& fish) const {
    const auto named = [id = fish.Id()](const pf::Handle<Fish>& handle) { return handle.Id() == id; };
    return static_cast<size_t>(std::find_if(activeFishes.begin(), activeFishes.end(), named) - activeFishes.begin());
}

// The three lists run in parallel, slot i of each describing the same fish, so they must grow here
// and shrink in EraseActive together.
void FishManager::AddActive(Fish& fish) {
    activeFishes.emplace_back(&fish);
    activePlaces.push_back(&fish.GetTransform());
    const PoolEntry* entry = fish.SourceTemplate() ? FindEntry(fish.SourceTemplate().get()) : nullptr;
    // The pointer is turned into an index into fishPool, with its size standing for no entry.
    activeEntries.push_back(entry ? static_cast<size_t>(entry - fishPool.data()) : fishPool.size());
}

void FishManager::EraseActive(size_t index) {
    if (index >= activeFishes.size()) return;
    activeFishes.erase(activeFishes.begin() + static_cast<std::ptrdiff_t>(index));
    activePlaces.erase(activePlaces.begin() + static_cast<std::ptrdiff_t>(index));
    activeEntries.erase(activeEntries.begin() + static_cast<std::ptrdiff_t>(index));
}

void FishManager::ReturnAllFishToPool() {
    for (size_t i = activeFishes.size(); i-- > 0;)
        if (i < activeFishes.size()) ReturnFishToPool(activeFishes[i].Get());
}

// --- game flow ---

void FishManager::OnGameReady() {
    // Last round's fish go back first. The zero timer then makes the next tick try a spawn at
    // once.
    ReturnAllFishToPool();
    isGameActive = true;
    spawnTimer = 0.0f;
    pf::LogInfo("[FishManager] OnGameReady", this);
}

void FishManager::SetGameplayActive(bool active) {
    isGameActive = active;
    // OnTick already stops while inactive; the huge value also keeps the countdown from running
    // out until OnGameReady sets it to zero.
    if (!active) spawnTimer = std::numeric_limits<float>::max();
}

void FishManager::NotifyAllFishRoundEnd() {
    for (size_t i = 0; i < activeFishes.size(); ++i)
        if (Fish* fish = activeFishes[i].Get()) fish->NotifyRoundEnd();
    // Idle fish are told as well, so a module's end-of-round work does not depend on whether its
    // fish was out. Sizes are read on each pass, in case a handler changes the lists.
    for (size_t e = 0; e < fishPool.size(); ++e)
        for (size_t i = 0; i < fishPool[e].queue.Size(); ++i)
            if (Fish* fish = fishPool[e].queue.At(i).Get()) fish->NotifyRoundEnd();
}

// --- spawn rate ---

float FishManager::FishInstanceSpeed() const { return spawnInterval > 0.0f ? 1.0f / spawnInterval : 0.0f; }

int32_t FishManager::CurrentMaxActiveFishCount() const {
    int32_t cap = maxActiveFishCount;
    if (!depthCaps.empty()) {
        const float depth = HookDepth();
        // The last matching zone in list order wins, so zones must be listed from shallow to deep:
        // with 20 from 0, 15 from 50 and 10 from 100, a depth of 70 gives 15. Above the first zone
        // maxActiveFishCount holds.
        for (const FishDepthCap& zone : depthCaps)
            if (depth >= zone.fromDepth) cap = zone.maxActiveFish;
    }
    return cap + extraMaxActiveFishBonus;
}

// Starts from the base each time, so adding and removing multipliers leaves no rounding drift:
// base 2 with 0.5 and 0.8 gives 0.8 s. The floor applies to the final product, not to each step.
void FishManager::RecalculateSpawnInterval() {
    float product = 1.0f;
    for (float multiplier : spawnSpeedMultipliers) product *= multiplier;
    spawnInterval = std::max(product * baseSpawnInterval, c_MinSpawnInterval);
    OnFishInstanceSpeedChanged.Raise();
}

void FishManager::AddSpawnSpeedMultiplier(float multiplier) {
    const float before = spawnInterval;
    spawnSpeedMultipliers.push_back(multiplier);
    RecalculateSpawnInterval();
    // A speed-up the floor swallows allows one more free fish instead.
    if (multiplier < 1.0f && before <= c_MinSpawnInterval && spawnInterval <= c_MinSpawnInterval)
        ++extraMaxActiveFishBonus;
}

void FishManager::RemoveSpawnSpeedMultiplier(float multiplier) {
    // Matched by exact value, so the caller must pass the same float it added. One copy is
    // removed, and an unknown value changes nothing.
    const auto it = std::find(spawnSpeedMultipliers.begin(), spawnSpeedMultipliers.end(), multiplier);
    if (it == spawnSpeedMultipliers.end()) return;
    spawnSpeedMultipliers.erase(it);
    RecalculateSpawnInterval();
    if (multiplier < 1.0f && extraMaxActiveFishBonus > 0) --extraMaxActiveFishBonus;
}

void FishManager::ClearAllSpawnMultipliers() {
    // With nothing to clear it returns early, so listeners get no needless event.
    if (spawnSpeedMultipliers.empty() && extraMaxActiveFishBonus == 0) return;
    spawnSpeedMultipliers.clear();
    extraMaxActiveFishBonus = 0;
    RecalculateSpawnInterval();
}

// Changes of up to 0.001 s are dropped without an event. The base is not touched, so the value
// lasts until the next RecalculateSpawnInterval.
void FishManager::SetSpawnInterval(float value) {
    value = std::max(value, c_MinSpawnInterval);
    if (std::fabs(value - spawnInterval) <= 0.001f) return;
    spawnInterval = value;
    OnFishInstanceSpeedChanged.Raise();
}

}  // namespace deepline
