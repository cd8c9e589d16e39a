#pragma once
// A fish that carries a battery: once per trip out of the pool, when hooked, it raises the
// spotlight's maximum power and restores power, straight in the hook data. So it works without a
// spotlight system, and it does not clear an exhausted light (only a collectible's AddPower or the
// round reset does). An amount of 0 or less takes the hook data's battery defaults; without hook
// data there is no bonus.
#include "Script/Fish/Modules/FishModule.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class BatteryPowerModule final : public FishModule {
public:
    float maxPowerBonus = 0.0f;
    float powerBonus = 0.0f;

    static void DescribeFields(pf::FieldList<BatteryPowerModule>& f);

    bool IsApplied() const { return m_IsApplied; }

    void OnHooked(HookFish* hookFish) override;
    void OnPoolGet() override;

private:
    bool m_IsApplied = false;
};

}  // namespace deepline
