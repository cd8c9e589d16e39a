/*
 * Hands a range bonus to the spotlight system when the fish is hooked, and uses m_IsApplied to do
 * so once until the next OnPoolGet.
 */
#include "Script/Fish/Modules/BulbLightModule.h"

#include "Script/Fish/Fish.h"
#include "Script/Fish/Modules/CarrierHookData.h"
#include "Script/Lighting/SpotlightSystem.h"
#include "platform/core/engine.h"
#include "platform/io/format.h"
#include "platform/base/log.h"

namespace deepline {

void BulbLightModule::OnPoolGet() { m_IsApplied = false; }

void BulbLightModule::OnHooked(HookFish* hookFish) {
    if (m_IsApplied) return;
    SpotlightSystem* spotlight = pf::Engine::Current().FindObjectOfType<SpotlightSystem>();
    // Leaving before the flag is set keeps the bonus available if the fish is hooked again in this
    // life.
    if (!spotlight) return;
    const HookData* data = CarrierHookData(hookFish);
    // The bonus is a fraction, so 0.2 is logged as 20%.
    const float bonus = rangeBonus > 0.0f ? rangeBonus : data ? data->bulbRangeBonus : HookData::c_DefaultBulbRangeBonus;
    if (bonus <= 0.0f) return;
    spotlight->AddPermanentRangeBonus(bonus);
    m_IsApplied = true;
    pf::LogInfoFormat(this, "[BulbLightModule] 永久光照范围 +{0:F0}%", bonus * 100.0f);
}

}  // namespace deepline
