#pragma once
// A fish that makes the hook sink and rise faster while it hangs on it (slower with a negative
// amount). No state: every hook notice adds one entry to the carrier's hook controller and every
// release notice takes one back, so the bonus ends when the fish is pushed off or landed.
#include "Script/Fish/Modules/FishModule.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class FishHookSpeedModule final : public FishModule {
public:
    float hookSpeedBonus = 2.0f;  // units per second

    static void DescribeFields(pf::FieldList<FishHookSpeedModule>& f);

    float HookSpeedBonus() const { return hookSpeedBonus; }

    void OnHooked(HookFish* hookFish) override;
    void OnReleased(HookFish* hookFish) override;
};

}  // namespace deepline
