/*
 * Turns a pick-up into a lasting range bonus on the spotlight system, and does nothing when there
 * is none.
 */
#include "Script/Lighting/LightBulb.h"

#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Lighting/SpotlightSystem.h"
#include "platform/io/format.h"
#include "platform/base/log.h"

namespace deepline {

void LightBulb::OnCollected(HookController& hook) {
    SpotlightSystem* spotlight = spotlightSystem.Get();
    if (!spotlight) return;
    const HookData* data = hook.Data();
    // The bonus is a fraction, not a percentage: 0.2 is passed on as it is and multiplied by 100
    // only for the log.
    const float bonus = rangeBonus > 0.0f ? rangeBonus : data ? data->bulbRangeBonus : HookData::c_DefaultBulbRangeBonus;
    spotlight->AddPermanentRangeBonus(bonus);
    pf::LogInfoFormat(this, "[LightBulb] 永久光照范围 +{0}%", pf::Significant(bonus * 100.0f));
}

}  // namespace deepline
