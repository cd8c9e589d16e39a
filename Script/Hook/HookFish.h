#pragma once
// The hooked-fish carrier on the hook. A fish whose collider enters the hook's trigger while the
// hook dives or returns is hooked: told (its modules' OnHooked), detached from its sea chunk and
// taken off the spawner's active list; the hook limit is kept by letting the oldest go. Every
// physics step re-targets each hooked fish's follow tween to its place in the column at the hook.
// At the surface, after the game manager has paid out their prices, every fish is let go and handed
// to its hook attachment module's surface step.
//
//   column while diving      oldest at spacing × (n − 1) above the hook … newest at the hook
//   column while returning   the same offsets, negated: the column trails below the rising hook
//   landing order            for each fish, oldest first: NotifyReleased, OnSurface, log line;
//                            then, whatever happened, the carrier is emptied
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/serialize_fwd.h"
#include "platform/tween/tween.h"

namespace deepline {

class HookController;
class HookData;
class HookableFish;
class HookableFishPool;

class HookFish : public pf::Behaviour {
public:
    pf::Handle<HookController> hookController;
    float followSmoothTime = 0.08f;
    pf::Handle<HookableFishPool> fishManager;

    pf::OwnedEvent<HookFish> OnHookedCountChanged;

    static void DescribeFields(pf::FieldList<HookFish>& f);

    // The hooked fish, oldest first. Entries whose fish has been destroyed still count until the
    // list is emptied, and read as none.
    const std::vector<pf::Handle<HookableFish>>& HookedFishes() const { return hookedFishes; }
    int HookedCount() const { return static_cast<int>(hookedFishes.size()); }
    bool IsReturningWithFish() const { return isReturning && !hookedFishes.empty(); }
    HookController* GetHookController() const;
    // Lets go of every hooked fish without landing it.
    void ReleaseFish();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
    void OnTriggerEntry(pf::Collider& other) override;

private:
    void OnFishHooked(HookableFish& fish);
    bool EnforceHookLimit();
    void RefreshFishOffsets();
    void KillFollowTween(HookableFish& fish);
    void KillAllFollowTweens();
    void OnStartReturn();
    void OnReachSurface();
    void OnHookLimitChanged();

    pf::Handle<HookData> hookData;
    bool hookLimitHandlerSubscribed = false;
    bool isResolvingHookCleanup = false;
    std::vector<pf::Handle<HookableFish>> hookedFishes;
    bool isReturning = false;
    // By fish id. A hook holds a handful of fish: a short list searched in place keeps its
    // capacity, where a map would allocate for every fish hooked.
    std::vector<std::pair<uint64_t, pf::TweenHandle>> m_FollowTweens;
    pf::TweenHandle& FollowTweenOf(const HookableFish& fish);
};

}  // namespace deepline
