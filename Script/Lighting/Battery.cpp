/*
 * Turns a pick-up into two spotlight changes, the maximum first, so that the power added next
 * meets the raised maximum. Without a spotlight system it does nothing.
 */
#include "Script/Lighting/Battery.h"

#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Lighting/SpotlightSystem.h"
#include "platform/io/format.h"
#include "platform/base/log.h"

namespace deepline {

void Battery::OnCollected(HookController& hook) {
    SpotlightSystem* spotlight = spotlightSystem.Get();
    if (!spotlight) return;
    const HookData* data = hook.Data();
    // Each amount falls back on its own: maxPowerBonus 10 with powerBonus 0 adds 10 to the maximum
    // and the hook's batteryPowerBonus to the power.
    const float maxAmount = maxPowerBonus > 0.0f ? maxPowerBonus : data ? data->batteryMaxPowerBonus : HookData::c_DefaultBatteryMaxPowerBonus;
    const float powerAmount = powerBonus > 0.0f ? powerBonus : data ? data->batteryPowerBonus : HookData::c_DefaultBatteryPowerBonus;
    spotlight->AddMaxPower(maxAmount);
    spotlight->AddPower(powerAmount);
    pf::LogInfoFormat(this, "[Battery] 电量上限 +{0}，电量 +{1}", maxAmount, powerAmount);
}

}  // namespace deepline
