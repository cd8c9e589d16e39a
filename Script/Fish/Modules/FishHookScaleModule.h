#pragma once
// A fish that makes the hook bigger (smaller below 1): its factor is multiplied into the hook's
// size when it is hooked and never taken back; the hook shrinks to its base size when it arrives
// at the rod and the controller empties its scale list.
#include "Script/Fish/Modules/FishModule.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class FishHookScaleModule final : public FishModule {
public:
    float hookScaleBonus = 1.5f;

    static void DescribeFields(pf::FieldList<FishHookScaleModule>& f);

    float HookScaleBonus() const { return hookScaleBonus; }

    void OnHooked(HookFish* hookFish) override;
};

}  // namespace deepline
