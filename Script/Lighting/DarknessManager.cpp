/*
 * Maps the hook's depth to the brightness of one global light on each tick. The last written
 * intensity is kept beside the light, and both are changed together so that the comparison in
 * OnTick holds.
 */
#include "Script/Lighting/DarknessManager.h"

#include <algorithm>
#include <cmath>

#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/render/light2d.h"

namespace deepline {

namespace {

// With the default depths, a 500-unit range, a change of 0.01 corresponds to 5 units of depth.
constexpr float kWriteThreshold = 0.01f;

}  // namespace

void DarknessManager::OnCreate() {
    if (!globalLight) {
        globalLight = Owner().GetBehaviourInChildren<pf::Light2D>(true);
        pf::LogWarning("[DarknessManager] Global Glow Source 未指定，尝试从子对象查找", this);
    }
    hookController = pf::Engine::Current().FindObjectOfType<HookController>();
    if (!hookController) pf::LogError("[DarknessManager] 未找到 HookController，黑暗系统将失效", this);
}

void DarknessManager::OnEnable() { ResetIntensity(); }
void DarknessManager::OnDisable() { ResetIntensity(); }

// With the defaults, depth 1250 gives 1 − 250 / 500 = 0.5. A span of 0 or less returns before the
// division.
float DarknessManager::CalculateIntensity(float depth) const {
    if (depth <= darkStartDepth) return 1.0f;
    const float span = darkFullDepth - darkStartDepth;
    if (depth >= darkFullDepth || span <= 0.0f) return 0.0f;
    return 1.0f - std::clamp((depth - darkStartDepth) / span, 0.0f, 1.0f);
}

void DarknessManager::OnTick() {
    const HookController* hook = hookController.Get();
    pf::Light2D* light = globalLight.Get();
    if (!hook || !light) return;
    const float intensity = CalculateIntensity(hook->CurrentDepth());
    // Written as a negated "greater than" so that a NaN intensity is skipped too.
    if (!(std::fabs(intensity - m_LastIntensity) > kWriteThreshold)) return;
    m_LastIntensity = intensity;
    light->intensity = intensity;
}

void DarknessManager::ResetIntensity() {
    pf::Light2D* light = globalLight.Get();
    if (!light) return;
    light->intensity = 1.0f;
    // Recording the reset value lets the next tick see the difference and dim the light again if
    // the hook is deep.
    m_LastIntensity = 1.0f;
}

}  // namespace deepline
