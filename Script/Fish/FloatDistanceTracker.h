#pragma once
// The account of how far the hook has floated back up since a float-bonus fish switched it on,
// over all rounds of a run. Every return counts in full, from the depth where it began up to the
// surface; every full DistancePerBonus of accumulated distance earns one layer of hook capacity
// (one more fish the hook may hold). The tracker is made on demand on its own persistent, never
// saved object, so the account survives scene loads and dies with the application.
//
//   event             what the tracker does (only once active)
//   HookStartDive     bind to the live hook controller (a new gameplay scene has a new one), then
//                     put all layers on the hook as one limit bonus, once per dive
//   HookStartReturn   note the depth where the return begins
//   HookReachSurface  add that depth to the account, grant the layers it now covers, and put them
//                     on the hook unless they are on already this dive
// The hook controller empties its limit bonuses at the rod after the surface, so the layers never
// carry over on their own: each dive puts them on again.
#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class GameHub;
class HookController;

class FloatDistanceTracker : public pf::Behaviour {
public:
    float m_DistancePerBonus = 100.0f;  // world units (metres) per layer; must be above 0

    static void DescribeFields(pf::FieldList<FloatDistanceTracker>& f);

    // The live tracker, or none.
    static FloatDistanceTracker* Instance();

    bool IsActive() const { return m_IsActive; }
    float TotalAccumulatedDistance() const { return m_TotalAccumulatedDistance; }
    int32_t TotalBonusCount() const { return m_TotalBonusCount; }
    float DistancePerBonus() const { return m_DistancePerBonus; }
    // The fraction of the way from the last layer to the next one.
    float ProgressToNextBonus() const;

    // Switches the account on, once; later calls do nothing.
    void Activate();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void EnsureHookControllerBound();
    void SubscribeToGameManager();
    void OnHookStartDive();
    void OnHookStartReturn();
    void OnHookReachSurface();
    void CheckAndGrantBonuses();
    void TryReapplyBonuses();

    static pf::Handle<FloatDistanceTracker> s_Instance;

    pf::Handle<HookController> m_HookController;
    pf::Handle<GameHub> m_SubscribedManager;  // subscribed once: the manager outlives scenes
    float m_TotalAccumulatedDistance = 0.0f;
    int32_t m_TotalBonusCount = 0;
    bool m_IsActive = false;
    bool m_IsTrackingReturn = false;
    float m_ReturnStartDepth = 0.0f;
    bool m_BonusReappliedThisRound = false;  // the layers are on the hook for this dive
};

}  // namespace deepline
