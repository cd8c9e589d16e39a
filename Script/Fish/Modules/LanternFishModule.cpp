/*
 * Keeps one range multiplier on the spotlight from hooking until release or pool return. The
 * spotlight handle, the applied factor and the flag are set together at hooking, and RemoveBonus
 * uses them to undo exactly what was added.
 */
#include "Script/Fish/Modules/LanternFishModule.h"

#include <limits>

#include "Script/Fish/Fish.h"
#include "Script/Fish/Modules/CarrierHookData.h"
#include "Script/Lighting/SpotlightSystem.h"
#include "platform/core/engine.h"
#include "platform/io/format.h"
#include "platform/base/log.h"

namespace deepline {

void LanternFishModule::OnPoolGet() {
    m_Spotlight.Reset();
    m_IsApplied = false;
    m_AppliedMultiplier = 0.0f;
}

void LanternFishModule::OnHooked(HookFish* hookFish) {
    if (m_IsApplied) return;
    m_Spotlight = pf::Engine::Current().FindObjectOfType<SpotlightSystem>();
    SpotlightSystem* spotlight = m_Spotlight.Get();
    if (!spotlight) return;
    float multiplier = rangeMultiplier;
    // Written as a negated comparison so that NaN also falls through to the hook data, which a
    // plain "<= 0" test would miss.
    if (!(multiplier > 0.0f)) {
        const HookData* data = CarrierHookData(hookFish);
        multiplier = data ? data->lanternRangeMultiplier : HookData::c_DefaultLanternRangeMultiplier;
    }
    if (!(multiplier > 0.0f)) multiplier = HookData::c_DefaultLanternRangeMultiplier;
    // Kept because removal is by value: rangeMultiplier or the hook data may change while the fish
    // hangs.
    m_AppliedMultiplier = multiplier;
    // The largest float: the spotlight's own timer never ends it, the release does.
    spotlight->AddTemporaryRangeMultiplier(multiplier, std::numeric_limits<float>::max());
    m_IsApplied = true;
    // A factor of 1.5 is logged as (1.5 - 1) * 100 = 50 percent.
    pf::LogInfoFormat(this, "[LanternFishModule] 光照范围 +{0}%", pf::Significant((multiplier - 1.0f) * 100.0f));
}

void LanternFishModule::OnReleased(HookFish* /*hookFish*/) { RemoveBonus(); }
void LanternFishModule::OnPoolReturn() { RemoveBonus(); }

void LanternFishModule::RemoveBonus() {
    SpotlightSystem* spotlight = m_Spotlight.Get();
    if (!m_IsApplied || !spotlight) return;
    spotlight->RemoveTemporaryMultiplier(m_AppliedMultiplier);
    m_Spotlight.Reset();
    m_AppliedMultiplier = 0.0f;
    m_IsApplied = false;
    pf::LogInfo("[LanternFishModule] 脱钩，光照范围加成已移除", this);
}

}  // namespace deepline
