/*
 * Adds a fixed charge to the spotlight power in the carrier's hook data, once between two calls of
 * OnPoolGet.
 */
#include "Script/Fish/Modules/ElectricEelModule.h"

#include "Script/Fish/Fish.h"
#include "Script/Fish/Modules/CarrierHookData.h"
#include "platform/io/format.h"
#include "platform/base/log.h"

namespace deepline {

void ElectricEelModule::OnPoolGet() { m_IsApplied = false; }

void ElectricEelModule::OnHooked(HookFish* hookFish) {
    if (m_IsApplied) return;
    HookData* data = CarrierHookData(hookFish);
    if (!data) return;
    const float amount = powerAmount > 0.0f ? powerAmount : data->eelPowerAmount;
    // A default of 0 or less also ends here, with the flag still clear, so the charge is never
    // lowered.
    if (amount <= 0.0f) return;
    data->SetSpotlightCurrentPower(data->SpotlightCurrentPower() + amount);
    m_IsApplied = true;
    pf::LogInfoFormat(this, "[ElectricEelModule] 电量 +{0}", amount);
}

}  // namespace deepline
