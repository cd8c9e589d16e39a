#pragma once
// A battery in the sea: raises the spotlight's maximum power and restores some power. An amount of
// 0 or less takes the collecting hook's default (batteryMaxPowerBonus, batteryPowerBonus), or 5
// without hook data.
#include "Script/Lighting/LightCollectibleBase.h"

namespace deepline {

class Battery final : public LightCollectibleBase {
public:
    float maxPowerBonus = 0.0f;
    float powerBonus = 0.0f;

    static void DescribeFields(pf::FieldList<Battery>& f);

protected:
    void OnCollected(HookController& hook) override;
};

}  // namespace deepline
