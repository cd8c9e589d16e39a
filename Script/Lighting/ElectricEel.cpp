/*
 * Turns a pick-up into spotlight power, taking the amount from this object, the hook's data or a
 * constant, in that order.
 */
#include "Script/Lighting/ElectricEel.h"

#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Lighting/SpotlightSystem.h"
#include "platform/io/format.h"
#include "platform/base/log.h"

namespace deepline {

void ElectricEel::OnCollected(HookController& hook) {
    SpotlightSystem* spotlight = spotlightSystem.Get();
    if (!spotlight) return;
    const HookData* data = hook.Data();
    // A negative amount never drains power, as it falls through to the default like 0.
    const float amount = powerAmount > 0.0f ? powerAmount : data ? data->eelPowerAmount : HookData::c_DefaultEelPowerAmount;
    spotlight->AddPower(amount);
    pf::LogInfoFormat(this, "[ElectricEel] 恢复 {0} 电量", amount);
}

}  // namespace deepline
