#pragma once
// The spotlight on the hook: a point 2D light that switches itself on once the hook is at or below
// the activation depth, drains power while it shines and goes out when the power is spent. Power
// and range live in the hook data; this system reads and writes them there.
//
//   state      entered                                    left
//   Off        Initialize, every ResetForNewRound         a tick at or below the activation depth: On
//   On         a tick at depth, not exhausted             power spent: Exhausted (same tick); reset: Off
//   Exhausted  ConsumePower spends the last power         AddPower above 0 clears the mark; reset: Off
//
// Rising above the activation depth does not switch the light off. The radius is the authored
// radius times the range factor: the product of the temporary multipliers (spotlightRangeMultiplier)
// plus the sum of the round's permanent bonuses (spotlightPermanentRangeBonus). Temporary
// multipliers end by their timed task (scaled time), by RemoveTemporaryMultiplier, or all at the
// round reset. While the light is on, the light-power panel "探照灯面板" rides on the hook and shows
// the power on every stored change; the system's own OnPowerChanged is throttled (more than 1 of
// power or 0.5 of maximum since the last report). The system is inert until Initialize.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/serialize_fwd.h"
#include "platform/render/render_fwd.h"
#include "platform/time/timed_tasks.h"

namespace deepline {

class BasePanel;
class HookController;
class HookData;

class SpotlightSystem : public pf::Behaviour {
public:
    // (current power, maximum power)
    pf::OwnedEvent<SpotlightSystem, float, float> OnPowerChanged;
    pf::OwnedEvent<SpotlightSystem, bool> OnSpotlightToggled;
    // The range factor after every change of the range values.
    pf::OwnedEvent<SpotlightSystem, float> OnRangeMultiplierChanged;

    // The light-power panel's name with the UI manager; the panel shows below the darkness start.
    static constexpr const char* LightPowerPanelName = "探照灯面板";

    pf::Handle<HookController> hookController;  // none: found by object search
    pf::Handle<pf::Light2D> spotlightLight;     // none: the first 2D light at or below the hook point

    static void DescribeFields(pf::FieldList<SpotlightSystem>& f);

    // Once after the gameplay scene has loaded: references, the authored radii, then a round reset.
    void Initialize();
    // Range back to authored, power refilled, light off; the raised maximum stays.
    void ResetForNewRound();
    void ConsumePower(float amount);
    void AddPower(float amount);
    // Raises the capacity only; the power stays where it is.
    void AddMaxPower(float amount);
    // Multiplies the range for `duration` seconds of scaled time.
    void AddTemporaryRangeMultiplier(float multiplier, float duration);
    // Divides it out again; a timed task still pending for it is not stopped.
    void RemoveTemporaryMultiplier(float multiplier);
    void AddPermanentRangeBonus(float bonus);
    void ClearTemporaryEffects();
    void ClearPermanentBonuses();

    // spotlightRangeMultiplier + spotlightPermanentRangeBonus; 1 without hook data.
    float RangeFactor() const;

protected:
    void OnTick() override;
    void OnDestroy() override;

private:
    void ResolveReferences();
    void SetSpotlightActive(bool active);
    void UpdateLightPowerPanel(bool active);
    void BindLightPowerPanel();
    void UnbindLightPowerPanel();
    void OnSpotlightPowerChanged(float currentPower, float maxPower);
    void ApplyLightRadius();
    // ApplyLightRadius, then OnRangeMultiplierChanged: the tail of every range operation.
    void RangeChanged();
    void NotifyPowerChanged();
    // A timed task that divides the multiplier out after `duration` seconds of scaled time.
    pf::TimedTaskHandle RemoveTemporaryMultiplierAfterDelay(float multiplier, float duration);
    bool IsActive() const;
    bool IsExhausted() const;

    pf::Handle<HookData> hookData;
    float m_BaseOuterRadius = 0.0f;
    float m_BaseInnerRadius = 0.0f;
    std::vector<pf::TimedTaskHandle> m_ActiveTimedEffects;
    float m_LastReportedPower = -1.0f;
    float m_LastReportedMaxPower = -1.0f;
    pf::Handle<BasePanel> m_LightPowerPanel;
    bool m_IsLightPowerPanelBound = false;
};

}  // namespace deepline
