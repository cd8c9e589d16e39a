#pragma once
// A fish with a light bulb: once per trip out of the pool, when hooked, it widens the spotlight for
// the rest of the round through the spotlight system (found by object search; without one, nothing).
// A bonus of 0 or less takes the hook data's bulbRangeBonus, or 0.2 without hook data.
#include "Script/Fish/Modules/FishModule.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class BulbLightModule final : public FishModule {
public:
    float rangeBonus = 0.0f;

    static void DescribeFields(pf::FieldList<BulbLightModule>& f);

    bool IsApplied() const { return m_IsApplied; }

    void OnHooked(HookFish* hookFish) override;
    void OnPoolGet() override;

private:
    bool m_IsApplied = false;
};

}  // namespace deepline
