#pragma once
// What the hook needs of the fish it carries and of the spawner they come from. The fish side
// (Fish/Fish.h, Fish/FishManager.h) implements both, so the hook knows nothing of the fish, which
// need the hook.
#include <cstdint>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/math/vector.h"

namespace deepline {

class HookFish;

// A fish as the carrier sees it.
class HookableFish : public pf::Behaviour {
public:
    virtual const std::string& FishName() const = 0;
    virtual int32_t FishPrice() const = 0;
    virtual bool IsInPool() const = 0;
    // Passed on to the fish's modules, in their order.
    virtual void NotifyHooked(HookFish* hookFish) = 0;
    virtual void NotifyReleased(HookFish* hookFish) = 0;
    // The gap the fish keeps to its neighbours in the column; `fallback` when it has no hold on
    // the hook.
    virtual float ColumnSpacing(float fallback) const = 0;
    // The fish's offset from the hook in the column; nothing when it has no hold on the hook.
    virtual void SetColumnOffset(float offset) = 0;
    // Where the fish goes so that its mouth, moved by its column offset, is at `hookPoint`.
    virtual pf::Vec3 HangPosition(pf::Vec3 hookPoint) const = 0;
    // The surface step, right after the carrier has let the fish go.
    virtual void Land(HookFish* hookFish) = 0;
};

// The fish spawner as the hook sees it.
class HookableFishPool : public pf::Behaviour {
public:
    // The live spawner, or none.
    static HookableFishPool* Instance();
    // The live spawner, else the first an object search finds.
    static HookableFishPool* Find();

    // A fish just hooked stops counting as a free fish.
    virtual void TakeHookedFish(HookableFish& fish) = 0;
    // A fish the hook let go at its limit goes back to the pool.
    virtual void PoolDroppedFish(HookableFish& fish) = 0;
    // A fish let go without landing counts as a free fish again.
    virtual void FreeReleasedFish(HookableFish& fish) = 0;
    // The hooked fish's slow-downs and extra allowance end with the dive.
    virtual void ClearAllSpawnMultipliers() = 0;
};

}  // namespace deepline
