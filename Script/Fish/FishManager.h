#pragma once
// The fish spawner of the gameplay scene: a pool of idle fish per template and, while gameplay is
// active, one spawn per interval. A spawn picks a rarity by weight, takes an idle fish of that
// rarity (or makes one when all are out), parents it to a random chunk of the looping sea and
// places it in the spawn rectangle away from the hook. Each frame, free fish past the left bound
// go back to the pool. Hooked-fish bonuses stretch or shorten the interval through multipliers.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/template.h"
#include "platform/io/serialize_fwd.h"
#include "platform/math/vector.h"

namespace deepline {

class Fish;
class HookController;
class LoopSea;
enum class FishRarity : int32_t;

class FishManager : public pf::Behaviour {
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

    pf::Event<> OnFishInstanceSpeedChanged;

    static void DescribeFields(pf::FieldList<FishManager>& f);

    // The live spawner, or none.
    static FishManager* Instance();

    // Fish per second: 1 / spawnInterval, 0 when the interval is not above 0.
    float FishInstanceSpeed() const;
    int32_t CurrentMaxActiveFishCount() const;
    const std::vector<pf::Handle<Fish>>& ActiveFishes() const { return activeFishes; }
    float SpawnInterval() const { return spawnInterval; }

    void OnGameReady();
    void SetGameplayActive(bool active);
    void NotifyAllFishRoundEnd();
    void ReturnFishToPool(Fish* fish);
    void RemoveActiveFish(Fish* fish);
    void AddSpawnSpeedMultiplier(float multiplier);
    void RemoveSpawnSpeedMultiplier(float multiplier);
    void ClearAllSpawnMultipliers();
    void SetSpawnInterval(float value);

protected:
    void OnCreate() override;
    void OnTick() override;
    void OnDestroy() override;

private:
    friend struct FishManagerTestAccess;
    // (private steps and state: the implementer's)
};

}  // namespace deepline
