#pragma once
// An electric eel in the sea: restores spotlight power and, like every AddPower, clears the
// exhausted mark. An amount of 0 or less takes the hook's eelPowerAmount, or 20 without hook data.
#include "Script/Lighting/LightCollectibleBase.h"

namespace deepline {

class ElectricEel final : public LightCollectibleBase {
public:
    float powerAmount = 0.0f;

    static void DescribeFields(pf::FieldList<ElectricEel>& f);

protected:
    void OnCollected(HookController& hook) override;
};

}  // namespace deepline
