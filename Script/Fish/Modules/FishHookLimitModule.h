#pragma once
// A fish that lets the hook carry more fish (or fewer, with a negative amount). The bonus goes on
// the carrier's hook controller when the fish is hooked, once per trip out of the pool, and stays
// after the fish is let go (pushed off by the limit or landed) until the round ends; the arrival of
// the hook at the rod clears whatever is left.
#include <cstdint>

#include "Script/Fish/Modules/FishModule.h"
#include "Script/Fish/Modules/HookBonusShare.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class FishHookLimitModule final : public FishModule {
public:
    int32_t hookFishLimitBonus = 1;

    static void DescribeFields(pf::FieldList<FishHookLimitModule>& f);

    int32_t HookFishLimitBonus() const { return hookFishLimitBonus; }
    bool IsBonusApplied() const { return bonus.IsApplied(); }

    void OnHooked(HookFish* hookFish) override;
    void OnReleased(HookFish* hookFish) override;
    void OnRoundEnd() override;
    void OnPoolGet() override;

private:
    RoundHookBonus<int> bonus;
};

}  // namespace deepline
