/*
 * Runs the hook's light from the frame tick: each tick reads the depth, may switch the light on,
 * drains power, reports it and puts the light out once the power is spent. Power, range and the on
 * and exhausted marks are kept in the hook data. SetSpotlightActive is the one path on which the
 * light, the stored mark, the panel and the toggle event change together, and the range operations
 * end in RangeChanged. Initialize has to run first, because later radii are computed from the
 * authored radii it captures.
 */
#include "Script/Lighting/SpotlightSystem.h"

#include <cmath>

#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/UI/BasePanel.h"
#include "Script/UI/Strings.h"
#include "Script/UI/UIManager.h"
#include "platform/core/engine.h"
#include "platform/io/format.h"
#include "platform/base/log.h"
#include "platform/render/light2d.h"

namespace deepline {

namespace {

constexpr const char* kLightPowerTemplate = "UI_LightPower";
constexpr float kPowerReportStep = 1.0f;
constexpr float kMaxPowerReportStep = 0.5f;

}  // namespace

bool SpotlightSystem::IsActive() const {
    const HookData* data = hookData.Get();
    return data && data->spotlightActive;
}

bool SpotlightSystem::IsExhausted() const {
    const HookData* data = hookData.Get();
    return data && data->spotlightPowerExhausted;
}

float SpotlightSystem::RangeFactor() const {
    const HookData* data = hookData.Get();
    // The bonus is added after the multipliers and is not scaled by them: temporary factors 2 and
    // 1.5 with a bonus of 0.2 give 3.2.
    return data ? data->spotlightRangeMultiplier + data->spotlightPermanentRangeBonus : 1.0f;
}

// --- set-up and round reset ---

void SpotlightSystem::Initialize() {
    ResolveReferences();
    // The radii have to be captured before the reset below: the reset reaches ApplyLightRadius,
    // which would multiply base radii of 0 and shrink the light to nothing.
    if (const pf::Light2D* light = spotlightLight.Get()) {
        m_BaseInnerRadius = light->innerRadius;
        m_BaseOuterRadius = light->outerRadius;
    }
    ResetForNewRound();
}

void SpotlightSystem::ResolveReferences() {
    // A controller or light that is already set is kept, while the hook data is taken again from
    // the controller at each call. The controller comes first because both the data and the light
    // are looked up through it.
    if (!hookController) hookController = pf::Engine::Current().FindObjectOfType<HookController>();
    HookController* hook = hookController.Get();
    if (hook) hookData = hook->Data();
    if (!spotlightLight && hook)
        if (pf::Transform* point = hook->HookPoint())
            spotlightLight = point->Owner().GetBehaviourInChildren<pf::Light2D>(true);
    if (!hookController) pf::LogError("[SpotlightSystem] 未找到 HookController", this);
    if (!hookData) pf::LogError("[SpotlightSystem] 未找到 HookData", this);
    if (!spotlightLight) pf::LogError("[SpotlightSystem] 未找到 Spotlight GlowSource 组件", this);
}

void SpotlightSystem::ResetForNewRound() {
    // Clearing the range first also stops the pending timed tasks, so none of the old round's
    // multipliers is divided out during the new one.
    ClearTemporaryEffects();
    ClearPermanentBonuses();
    HookData* data = hookData.Get();
    const float maxPower = data ? data->spotlightMaxPower : HookData::c_DefaultSpotlightMaxPower;
    if (data) {
        data->SetSpotlightCurrentPower(maxPower);
        data->spotlightPowerExhausted = false;
    }
    SetSpotlightActive(false);
    // With a maximum of 0 or more, -1 differs by at least 1, which is above the 0.5 step, so the
    // first lit tick after a reset reports whatever the power is.
    m_LastReportedPower = -1.0f;
    m_LastReportedMaxPower = -1.0f;
    // Refilling a store that is already full counts as no change for the hook data, so its
    // listeners are told explicitly.
    if ((data = hookData.Get())) data->NotifySpotlightPowerChanged();
    OnPowerChanged.Raise(data ? data->SpotlightCurrentPower() : maxPower, maxPower);
}

// --- the frame ---

void SpotlightSystem::OnTick() {
    const HookController* hook = hookController.Get();
    HookData* data = hookData.Get();
    if (!hook || !data) return;
    const float depth = hook->CurrentDepth();
    // Read before the switch-on below, which raises events; the rate is then at hand whatever the
    // listeners do.
    const float rate = data->spotlightPowerConsumption;

    // The exhausted mark keeps a spent light from coming on again at every tick while the hook
    // stays deep.
    if (!data->spotlightActive && depth >= data->spotlightActivateDepth && !data->spotlightPowerExhausted)
        SetSpotlightActive(true);

    // IsActive reads the stored mark afresh, so the tick that switches the light on already drains
    // power.
    if (IsActive()) {
        ConsumePower(rate * pf::Engine::Current().Clock().deltaTime);
        // The handle is resolved again because storing the power can run listeners.
        if ((data = hookData.Get())) {
            const float current = data->SpotlightCurrentPower();
            const float maximum = data->spotlightMaxPower;
            // Measured from the last report, not from the last tick, so slow drains add up: after
            // a report at 100, a power of 99 is still silent and 98.9 is reported.
            if (std::fabs(current - m_LastReportedPower) > kPowerReportStep ||
                std::fabs(maximum - m_LastReportedMaxPower) > kMaxPowerReportStep) {
                m_LastReportedPower = current;
                m_LastReportedMaxPower = maximum;
                OnPowerChanged.Raise(current, maximum);
            }
        }
    }

    // ConsumePower only sets the mark, even when called from outside the tick; the light itself
    // goes out here.
    if (IsActive() && IsExhausted()) SetSpotlightActive(false);
}

// --- power ---

void SpotlightSystem::ConsumePower(float amount) {
    HookData* data = hookData.Get();
    if (!data) return;
    const float wanted = data->SpotlightCurrentPower() - amount;
    data->SetSpotlightCurrentPower(wanted);
    // The hook data ignores changes of 0.001 or less, so the last crumb of power could never be
    // drained; power asked to go to 0 is spent even when that crumb stays stored.
    if (!(data = hookData.Get())) return;
    // With 0.0005 stored and 0.02 to drain, the wanted value is negative, so the power counts as
    // spent even if the stored value did not move.
    const bool spent = data->SpotlightCurrentPower() <= 0.0f || wanted <= 0.0f;
    // Testing the mark first limits the log line to one for each exhaustion.
    if (spent && !data->spotlightPowerExhausted) {
        data->spotlightPowerExhausted = true;
        pf::LogInfo("[SpotlightSystem] 电量耗尽，探照灯关闭", this);
    }
}

void SpotlightSystem::AddPower(float amount) {
    if (HookData* data = hookData.Get()) {
        data->SetSpotlightCurrentPower(data->SpotlightCurrentPower() + amount);
        // Judged by the value the hook data really stored, not by the sum asked for. The light is
        // not switched on here; the next tick at depth does that.
        if ((data = hookData.Get()) && data->SpotlightCurrentPower() > 0.0f && data->spotlightPowerExhausted)
            data->spotlightPowerExhausted = false;
    }
    NotifyPowerChanged();
}

void SpotlightSystem::AddMaxPower(float amount) {
    if (HookData* data = hookData.Get()) data->AddSpotlightMaxPower(amount);
    NotifyPowerChanged();
}

void SpotlightSystem::NotifyPowerChanged() {
    const HookData* data = hookData.Get();
    const float maximum = data ? data->spotlightMaxPower : HookData::c_DefaultSpotlightMaxPower;
    const float current = data ? data->SpotlightCurrentPower() : 0.0f;
    // Taking these values as the last report restarts the throttle, so the next tick does not
    // repeat what is raised here.
    m_LastReportedPower = current;
    m_LastReportedMaxPower = maximum;
    OnPowerChanged.Raise(current, maximum);
}

// --- on and off ---

void SpotlightSystem::SetSpotlightActive(bool active) {
    // Runs in full even when the state stays the same, so a reset raises the toggle event with
    // false for a light that was already off. The mark is stored before the event, so listeners
    // that read the hook data see the new state.
    if (pf::Light2D* light = spotlightLight.Get()) light->SetEnabled(active);
    if (HookData* data = hookData.Get()) data->spotlightActive = active;
    if (active) ApplyLightRadius();
    UpdateLightPowerPanel(active);
    OnSpotlightToggled.Raise(active);
    pf::LogInfo(active ? "[SpotlightSystem] 探照灯 激活" : "[SpotlightSystem] 探照灯 关闭", this);
}

void SpotlightSystem::UpdateLightPowerPanel(bool active) {
    if (!active) {
        // Unsubscribing comes first, so later power changes no longer reach a panel that is being
        // hidden.
        UnbindLightPowerPanel();
        m_LightPowerPanel.Reset();
        UIManager::Instance()->HidePanel(LightPowerPanelName);
        return;
    }
    HookData* data = hookData.Get();
    if (!data) return;
    pf::Transform* parent = UIManager::UIRoot_Scene;
    // Under the hook point the panel moves with the hook; the scene UI root is the fallback when
    // there is none.
    if (const HookController* hook = hookController.Get(); hook && hook->HookPoint()) parent = hook->HookPoint();
    BasePanel* panel = UIManager::Instance()->GetOrCreatePanel(kLightPowerTemplate, LightPowerPanelName, parent);
    // The handle must be set before BindLightPowerPanel, which does nothing without a panel.
    m_LightPowerPanel = panel;
    if (!panel) return;
    panel->Open();
    BindLightPowerPanel();
    // The subscription delivers only later changes, so the first text is written by a direct call.
    if ((data = hookData.Get())) OnSpotlightPowerChanged(data->SpotlightCurrentPower(), data->spotlightMaxPower);
}

void SpotlightSystem::BindLightPowerPanel() {
    HookData* data = hookData.Get();
    // The bound mark prevents a second subscription when the light is activated twice in a row,
    // which would write each change twice.
    if (!data || !m_LightPowerPanel || m_IsLightPowerPanelBound) return;
    data->OnSpotlightPowerChanged.Subscribe(this, &SpotlightSystem::OnSpotlightPowerChanged);
    m_IsLightPowerPanelBound = true;
}

void SpotlightSystem::UnbindLightPowerPanel() {
    HookData* data = hookData.Get();
    if (!data || !m_IsLightPowerPanelBound) return;
    data->OnSpotlightPowerChanged.Unsubscribe(this, &SpotlightSystem::OnSpotlightPowerChanged);
    m_IsLightPowerPanelBound = false;
}

void SpotlightSystem::OnSpotlightPowerChanged(float currentPower, float maxPower) {
    if (BasePanel* panel = m_LightPowerPanel.Get()) panel->SetText("Power", pf::Format(strings::Text("light.power"), currentPower, maxPower));
}

// Ends the subscription so that the hook data does not call into a destroyed system.
void SpotlightSystem::OnDestroy() { UnbindLightPowerPanel(); }

// --- range ---

void SpotlightSystem::ApplyLightRadius() {
    pf::Light2D* light = spotlightLight.Get();
    if (!light) return;
    // Computed from the base radii, never from the present ones, so repeated calls do not
    // compound: a base of 4 and a factor of 1.5 give 6 however often this runs.
    const float factor = RangeFactor();
    light->innerRadius = m_BaseInnerRadius * factor;
    light->outerRadius = m_BaseOuterRadius * factor;
}

void SpotlightSystem::RangeChanged() {
    // The light is resized before the event, so a listener that reads it finds the new radius.
    ApplyLightRadius();
    OnRangeMultiplierChanged.Raise(RangeFactor());
}

void SpotlightSystem::AddTemporaryRangeMultiplier(float multiplier, float duration) {
    HookData* data = hookData.Get();
    if (!data) return;
    // A factor of 0 could never be divided out again, and a negative one turns the light inside out.
    if (!(multiplier > 0.0f)) {
        // The negated comparison also sends NaN here, which a plain test for 0 or less would let
        // through.
        pf::LogWarning(pf::Format("[SpotlightSystem] 光照范围倍率必须大于 0，已忽略: {0}", multiplier), this);
        return;
    }
    data->spotlightRangeMultiplier *= multiplier;
    RangeChanged();
    // The handle is kept so that ClearTemporaryEffects can stop the task. Effects may overlap and
    // end in any order, since each divides out only its own factor: 2 and 1.5 make 3, and 1.5
    // remains when the first ends.
    m_ActiveTimedEffects.push_back(RemoveTemporaryMultiplierAfterDelay(multiplier, duration));
}

pf::TimedTaskHandle SpotlightSystem::RemoveTemporaryMultiplierAfterDelay(float multiplier, float duration) {
    return pf::StartTimedTask(*this, duration, [this, multiplier] { RemoveTemporaryMultiplier(multiplier); });
}

void SpotlightSystem::RemoveTemporaryMultiplier(float multiplier) {
    HookData* data = hookData.Get();
    if (!data || !(multiplier > 0.0f)) return;
    data->spotlightRangeMultiplier /= multiplier;
    RangeChanged();
}

void SpotlightSystem::AddPermanentRangeBonus(float bonus) {
    HookData* data = hookData.Get();
    if (!data) return;
    data->spotlightPermanentRangeBonus += bonus;
    RangeChanged();
}

void SpotlightSystem::ClearTemporaryEffects() {
    // The tasks must be stopped before the multiplier returns to 1; a pending factor of 2 would
    // otherwise divide the fresh 1 down to 0.5.
    for (const pf::TimedTaskHandle& task : m_ActiveTimedEffects) pf::StopTimedTask(task);
    m_ActiveTimedEffects.clear();
    if (HookData* data = hookData.Get()) data->spotlightRangeMultiplier = 1.0f;
    RangeChanged();
}

void SpotlightSystem::ClearPermanentBonuses() {
    if (HookData* data = hookData.Get()) data->spotlightPermanentRangeBonus = 0.0f;
    RangeChanged();
}

}  // namespace deepline
