#pragma once
// The fish spawner of the gameplay scene: a pool of idle fish per template and, while gameplay is
// active, one spawn per interval. A spawn picks a rarity by weight, takes an idle fish of that
// rarity (or makes one when all are out), parents it to a random chunk of the looping sea and
// places it in the spawn rectangle away from the hook. Each frame, free fish past the left bound
// go back to the pool. Hooked-fish bonuses stretch or shorten the interval through multipliers.
// Every walk over the pool goes in template order (first appearance in fishTemplates). The queues
// reuse their storage and the spawn step's candidate lists are kept as members, so a warm frame
// does not allocate.
//
// Depth zones: a template may be given a depth window (depthWindows). Every step of the pick then
// sees only the templates whose window holds the hook's depth, or that have none; with no window
// anywhere the pick and its random draws are those of a sea without zones. The sea's chunks carry
// their fish along with the camera, so a windowed fish that has come farther than
// depthWindowMargin outside its window goes back to the pool (a chunk jump is off screen, and a
// fish spawned near the hook is never that far out).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "Script/Hook/HookableFish.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/template.h"
#include "platform/core/serialize_fwd.h"
#include "platform/math/vector.h"

namespace deepline {

class Fish;
class HookController;
class LoopSea;
enum class FishRarity : int32_t;

// The depths between which a template's fish live, hook depth in metres (both ends included).
struct FishDepthWindow {
    pf::TemplateRef fish;
    float minDepth = 0.0f;
    float maxDepth = std::numeric_limits<float>::max();

    static void DescribeFields(pf::FieldList<FishDepthWindow>& f);
    bool Holds(float depth) const { return depth >= minDepth && depth <= maxDepth; }
};

// From a depth down to the next listed one, the cap on free fish in place of maxActiveFishCount:
// how crowded a zone is.
struct FishDepthCap {
    float fromDepth = 0.0f;
    int32_t maxActiveFish = 50;

    static void DescribeFields(pf::FieldList<FishDepthCap>& f);
};

class FishManager : public HookableFishPool {
public:
    static constexpr float c_MinSpawnInterval = 0.02f;

    std::vector<pf::TemplateRef> fishTemplates;
    int32_t defaultPoolSize = 10;
    float spawnInterval = 0.1f;
    int32_t weightCommon = 100;
    int32_t weightUncommon = 60;
    int32_t weightRare = 30;
    int32_t weightEpic = 10;
    int32_t weightLegendary = 3;
    int32_t maxActiveFishCount = 50;
    pf::Vec4 spawnBounds{-8.0f, 8.0f, 0.0f, 0.0f};
    float recycleLeftBound = -50.0f;
    pf::Handle<pf::SceneObject> poolRoot;
    float minSpawnDistanceFromHook = 3.0f;
    pf::Handle<LoopSea> loopSea;
    pf::Handle<HookController> hookController;
    std::vector<FishDepthWindow> depthWindows;  // a template left out lives at every depth
    float depthWindowMargin = 50.0f;
    std::vector<FishDepthCap> depthCaps;  // by fromDepth, shallowest first; none: maxActiveFishCount

    pf::OwnedEvent<FishManager> OnFishInstanceSpeedChanged;

    static void DescribeFields(pf::FieldList<FishManager>& f);

    // The live spawner, or none.
    static FishManager* Instance();
    // The live spawner (a second one removes itself), else the first an object search finds: a
    // fish made into a crowded sea finds it without walking past every fish.
    static FishManager* Find();

    // Fish per second: 1 / spawnInterval, 0 when the interval is not above 0.
    float FishInstanceSpeed() const;
    // The cap at the hook's depth (maxActiveFishCount without depth caps) plus the extra allowance.
    int32_t CurrentMaxActiveFishCount() const;
    const std::vector<pf::Handle<Fish>>& ActiveFishes() const { return activeFishes; }
    float SpawnInterval() const { return spawnInterval; }

    void OnGameReady();
    void SetGameplayActive(bool active);
    bool IsGameplayActive() const { return isGameActive; }
    // Seconds until the next spawn; a pause keeps it and puts it back on resuming.
    float SpawnCountdown() const { return spawnTimer; }
    void SetSpawnCountdown(float seconds) { spawnTimer = seconds; }
    void NotifyAllFishRoundEnd();
    void ReturnFishToPool(Fish* fish);
    void RemoveActiveFish(Fish* fish);
    void AddSpawnSpeedMultiplier(float multiplier);
    void RemoveSpawnSpeedMultiplier(float multiplier);
    void ClearAllSpawnMultipliers() override;
    void SetSpawnInterval(float value);
    // Puts a fish let go without landing back on the active list, so it is recycled like any free
    // fish; nothing when it is gone, pooled or already listed.
    void AddActiveFish(Fish* fish);
    // A fish being destroyed: its place is no longer read.
    void ForgetFish(const Fish& fish);

    // The hook's reports, for fish of this spawner (anything else is not on its lists).
    void TakeHookedFish(HookableFish& fish) override;
    void PoolDroppedFish(HookableFish& fish) override;
    void FreeReleasedFish(HookableFish& fish) override;

protected:
    void OnCreate() override;
    void OnTick() override;
    void OnDestroy() override;

private:
    friend struct FishManagerTestAccess;

    // A first-in-first-out queue of idle fish that reuses its storage: popping moves a head index,
    // and the consumed front is dropped in place once it is half the storage.
    class FishQueue {
    public:
        bool Empty() const { return head == items.size(); }
        size_t Size() const { return items.size() - head; }
        const pf::Handle<Fish>& Front() const { return items[head]; }
        const pf::Handle<Fish>& At(size_t i) const { return items[head + i]; }
        pf::Handle<Fish> PopFront();
        void PushBack(pf::Handle<Fish> fish);
        // Room for `fish` idle fish, so a fish coming back never grows the storage inside a frame:
        // the consumed front takes up to as much again before it is dropped.
        void ReserveFor(size_t fish) { items.reserve(2 * fish); }

    private:
        std::vector<pf::Handle<Fish>> items;
        size_t head = 0;
    };

    // One pool entry per template, in the order of first appearance in fishTemplates.
    struct PoolEntry {
        pf::TemplateRef tmpl;
        bool hasFish = false;  // the template's root carries a Fish
        FishRarity rarity{};   // that Fish's rarity
        bool windowed = false;  // false: the fish live at every depth
        float minDepth = 0.0f;
        float maxDepth = 0.0f;
        FishQueue queue;
        size_t fishMade = 0;   // fish made from the template, idle or out
    };

    void ResolveLoopSea();
    void ResolveHookController();
    void InitializePool();
    // Room in the queues and under the pool's object for every fish made, so that a fish going
    // back to the pool never grows a list inside a frame.
    void ReservePoolRoom();
    PoolEntry* FindEntry(const pf::Template* tmpl);
    const FishDepthWindow* FindWindow(const pf::Template* tmpl) const;
    // Whether the entry's fish may spawn at the depth of the pick under way.
    bool FitsPickDepth(const PoolEntry& entry) const;
    float HookDepth() const;
    // Whether a free fish of that entry has strayed beyond its window by more than the margin.
    bool OutsideWindow(const PoolEntry& entry, const pf::Transform& place, float rodY) const;
    Fish* CreateFish(const pf::TemplateRef& tmpl);
    void TrySpawnFish();
    void SpawnFromQueue(size_t entryIndex);
    void SpawnNewFishOf(const std::vector<size_t>& entryIndices);
    void SpawnFish(Fish* fish);
    FishRarity PickRarityByWeight() const;
    FishRarity PickRarityByWeightFromAvailable();
    int32_t GetRarityWeight(FishRarity rarity) const;
    void CollectTemplatesByRarity(FishRarity rarity, std::vector<size_t>& output) const;
    // Entries whose queue has an existing front fish of `rarity`; without a rarity, every entry
    // whose queue is not empty.
    void CollectIdleCandidates(const FishRarity* rarity, std::vector<size_t>& output) const;
    pf::Transform* GetRandomSeaChunk() const;
    pf::Vec3 GetSpawnLocalPosition(pf::Transform* chunk) const;
    pf::Vec3 RandomPointInSpawnBounds() const;
    void CheckFishBounds();
    // The fish leaves the active list (from `activeIndex`; past the end when it is not on it) and
    // goes back to its pool, or is destroyed when it has none.
    void RecycleFish(Fish& fish, size_t activeIndex);
    // Where the fish is on the active list; past the end when it is not on it.
    size_t ActiveIndexOf(const Fish& fish) const;
    void AddActive(Fish& fish);
    void EraseActive(size_t index);
    void RecalculateSpawnInterval();
    void ReturnAllFishToPool();
    pf::Transform* PoolTransform() const;

    static pf::Handle<FishManager> s_Instance;

    std::vector<PoolEntry> fishPool;
    std::vector<pf::Handle<Fish>> activeFishes;
    // Beside each active fish, its transform, which the bounds check reads for every fish every
    // frame: one cache line, where the handle would lead through the registry and the fish. None
    // once the fish is destroyed (its handle stays, as before, and reads as none).
    std::vector<const pf::Transform*> activePlaces;
    // Beside each active fish, its pool entry (past the end for a fish of no known template).
    std::vector<size_t> activeEntries;
    bool isGameActive = false;
    float spawnTimer = 0.0f;
    float baseSpawnInterval = 0.1f;
    std::vector<float> spawnSpeedMultipliers;
    int32_t extraMaxActiveFishBonus = 0;

    // Scratch lists of the spawn step, kept so a warm frame does not allocate.
    std::vector<size_t> candidateEntries;
    std::vector<size_t> templatesOfRarity;
    std::vector<std::pair<FishRarity, int32_t>> availableRarities;
    float pickDepth = 0.0f;  // the hook's depth at the spawn under way
    bool anyWindow = false;  // some pool entry has a depth window
};

}  // namespace deepline
