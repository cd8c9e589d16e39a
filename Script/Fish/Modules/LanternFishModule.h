#pragma once
// A lantern fish: while it hangs on the hook the spotlight's range is multiplied by its factor.
// The multiplier goes in when the fish is hooked (with a duration that never runs out) and comes
// out when the fish is let go or pooled, whichever comes first; the second call finds nothing to
// remove. The factor is rangeMultiplier when above 0, else the hook data's lanternRangeMultiplier,
// and 1.5 when that is missing or not above 0 (a factor of 0 could never be divided out again).
#include "Script/Fish/Modules/FishModule.h"
#include "platform/core/object.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class SpotlightSystem;

class LanternFishModule final : public FishModule {
public:
    float rangeMultiplier = 0.0f;

    static void DescribeFields(pf::FieldList<LanternFishModule>& f);

    bool IsApplied() const { return m_IsApplied; }
    float AppliedMultiplier() const { return m_AppliedMultiplier; }

    void OnHooked(HookFish* hookFish) override;
    void OnReleased(HookFish* hookFish) override;
    void OnPoolGet() override;
    void OnPoolReturn() override;

private:
    void RemoveBonus();

    bool m_IsApplied = false;
    pf::Handle<SpotlightSystem> m_Spotlight;
    float m_AppliedMultiplier = 0.0f;
};

}  // namespace deepline
