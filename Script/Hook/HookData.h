#pragma once
// The hook's tuning values and the spotlight's power, one per hook.
// Setters clamp their input and notify only on a real change: a float counts as changed when
// it moves by more than 0.001, so repeated writes of the same value stay silent.
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class HookData : public pf::Behaviour {
public:
    // A value of the hook may have changed: tuning, spotlight power, hook limit or depth.
    pf::OwnedEvent<HookData> OnValuesChanged;
    // A speed value changed; always raised after OnValuesChanged.
    pf::OwnedEvent<HookData> OnSpeedChanged;
    // (current power, maximum power)
    pf::OwnedEvent<HookData, float, float> OnSpotlightPowerChanged;

    // Defaults of the light values, which the light parts also fall back on without hook data.
    static constexpr float c_DefaultSpotlightMaxPower = 100.0f;
    static constexpr float c_DefaultEelPowerAmount = 20.0f;
    static constexpr float c_DefaultLanternRangeMultiplier = 1.5f;
    static constexpr float c_DefaultBulbRangeBonus = 0.2f;
    static constexpr float c_DefaultBatteryMaxPowerBonus = 5.0f;
    static constexpr float c_DefaultBatteryPowerBonus = 5.0f;

    float lineLength = 9999.0f;  // negative: the line has no end
    float diveSpeed = 25.0f;
    float returnSpeed = 20.0f;
    int holdButton = 0;
    float followSpeed = 12.0f;
    float horizontalReturnSpeed = 15.0f;
    int hookFishLimit = 5;
    float spotlightActivateDepth = 2000.0f;
    float spotlightMaxPower = c_DefaultSpotlightMaxPower;

private:
    float spotlightCurrentPower = c_DefaultSpotlightMaxPower;

public:
    // Run-time state of the spotlight, written directly by the light parts.
    bool spotlightActive = false;
    bool spotlightPowerExhausted = false;
    float spotlightRangeMultiplier = 1.0f;
    float spotlightPermanentRangeBonus = 0.0f;

    float spotlightPowerConsumption = 2.0f;
    float eelPowerAmount = c_DefaultEelPowerAmount;
    float eelDuration = 20.0f;
    float lanternRangeMultiplier = c_DefaultLanternRangeMultiplier;
    float bulbRangeBonus = c_DefaultBulbRangeBonus;
    float batteryMaxPowerBonus = c_DefaultBatteryMaxPowerBonus;
    float batteryPowerBonus = c_DefaultBatteryPowerBonus;

    static void DescribeFields(pf::FieldList<HookData>& f);

    void NotifyValuesChanged();
    void SetLineLength(float value);
    void SetDiveSpeed(float value);
    void SetReturnSpeed(float value);
    void SetFollowSpeed(float value);
    void SetHorizontalReturnSpeed(float value);
    void SetHookFishLimit(int value);

    float SpotlightCurrentPower() const { return spotlightCurrentPower; }
    void SetSpotlightCurrentPower(float value);
    // Changes the capacity only; the current power may end up above it.
    void AddSpotlightMaxPower(float amount);
    void NotifySpotlightPowerChanged();

protected:
    void OnDestroy() override;

private:
    void SetSpeedValue(float& field, float value);
};

}  // namespace deepline
