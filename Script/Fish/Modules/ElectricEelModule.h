#pragma once
// An electric-eel fish: once per trip out of the pool, when hooked, it restores spotlight power
// straight in the hook data. It works without a spotlight system and does not clear an exhausted
// light. An amount of 0 or less takes the hook data's eelPowerAmount; without hook data, nothing.
#include "Script/Fish/Modules/FishModule.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class ElectricEelModule final : public FishModule {
public:
    float powerAmount = 0.0f;

    static void DescribeFields(pf::FieldList<ElectricEelModule>& f);

    bool IsApplied() const { return m_IsApplied; }

    void OnHooked(HookFish* hookFish) override;
    void OnPoolGet() override;

private:
    bool m_IsApplied = false;
};

}  // namespace deepline
