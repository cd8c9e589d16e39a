#pragma once
// A light bulb in the sea: widens the spotlight for the rest of the round. A bonus of 0 or less
// takes the hook's bulbRangeBonus, or 0.2 (20 % more range) without hook data.
#include "Script/Lighting/LightCollectibleBase.h"

namespace deepline {

class LightBulb final : public LightCollectibleBase {
public:
    float rangeBonus = 0.0f;

    static void DescribeFields(pf::FieldList<LightBulb>& f);

protected:
    void OnCollected(HookController& hook) override;
};

}  // namespace deepline
