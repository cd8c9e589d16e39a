/*
 * Writes the battery bonus into the carrier's hook data, with m_IsApplied holding it to one
 * application until OnPoolGet clears it.
 */
#include "Script/Fish/Modules/BatteryPowerModule.h"

#include "Script/Fish/Fish.h"
#include "Script/Fish/Modules/CarrierHookData.h"
#include "platform/io/format.h"
#include "platform/base/log.h"

namespace deepline {

void BatteryPowerModule::OnPoolGet() { m_IsApplied = false; }

void BatteryPowerModule::OnHooked(HookFish* hookFish) {
    if (m_IsApplied) return;
    HookData* data = CarrierHookData(hookFish);
    if (!data) return;
    // Each amount falls back on its own: with maxPowerBonus 20 and powerBonus 0, the maximum rises
    // by 20 and the charge by batteryPowerBonus.
    const float maxAmount = maxPowerBonus > 0.0f ? maxPowerBonus : data->batteryMaxPowerBonus;
    const float powerAmount = powerBonus > 0.0f ? powerBonus : data->batteryPowerBonus;
    if (maxAmount <= 0.0f && powerAmount <= 0.0f) return;
    if (maxAmount > 0.0f) data->AddSpotlightMaxPower(maxAmount);
    if (powerAmount > 0.0f) data->SetSpotlightCurrentPower(data->SpotlightCurrentPower() + powerAmount);
    m_IsApplied = true;
    pf::LogInfoFormat(this, "[BatteryPowerModule] 电量上限 +{0:F0}，电量 +{1:F0}", maxAmount, powerAmount);
}

}  // namespace deepline
