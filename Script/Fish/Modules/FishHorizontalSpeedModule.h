#pragma once
// A fish that lets the hook swing sideways faster on the way up (slower with a negative amount).
// Like the limit bonus, it goes on the carrier's hook controller when the fish is hooked, once per
// trip out of the pool, and is taken back when the round ends, not when the fish is let go.
#include "Script/Fish/Modules/FishModule.h"
#include "Script/Fish/Modules/HookBonusShare.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class FishHorizontalSpeedModule final : public FishModule {
public:
    float horizontalSpeedBonus = 5.0f;  // units per second

    static void DescribeFields(pf::FieldList<FishHorizontalSpeedModule>& f);

    float HorizontalSpeedBonus() const { return horizontalSpeedBonus; }
    bool IsBonusApplied() const { return m_Bonus.IsApplied(); }

    void OnHooked(HookFish* hookFish) override;
    void OnReleased(HookFish* hookFish) override;
    void OnRoundEnd() override;
    void OnPoolGet() override;

private:
    RoundHookBonus<float> m_Bonus;
};

}  // namespace deepline
