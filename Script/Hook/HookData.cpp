/*
 * Stores the hook's tuning and spotlight values and tells listeners about changes. The setters
 * bring input into range and store it before raising events, so a handler that reads the object
 * back sees the new value. The speed setters share one path, and both spotlight setters end in one
 * notifier.
 */
#include "Script/Hook/HookData.h"

#include <cmath>

namespace deepline {

namespace {

constexpr float kChangeThreshold = 0.001f;

float NotNegative(float value) { return value < 0.0f ? 0.0f : value; }

// Stores value when it differs from field by more than the threshold; true when stored.
bool StoreIfChanged(float& field, float value) {
    // The negated greater-than also turns away NaN, which fails every comparison and passes
    // through the clamps unchanged.
    if (!(std::fabs(value - field) > kChangeThreshold)) return false;
    field = value;
    return true;
}

}  // namespace

void HookData::NotifyValuesChanged() { OnValuesChanged.Raise(); }

void HookData::SetLineLength(float value) {
    if (StoreIfChanged(lineLength, NotNegative(value))) OnValuesChanged.Raise();
}

void HookData::SetSpeedValue(float& field, float value) {
    if (!StoreIfChanged(field, NotNegative(value))) return;
    OnValuesChanged.Raise();
    OnSpeedChanged.Raise();
}

void HookData::SetDiveSpeed(float value) { SetSpeedValue(diveSpeed, value); }
void HookData::SetReturnSpeed(float value) { SetSpeedValue(returnSpeed, value); }
void HookData::SetFollowSpeed(float value) { SetSpeedValue(followSpeed, value); }
void HookData::SetHorizontalReturnSpeed(float value) { SetSpeedValue(horizontalReturnSpeed, value); }

void HookData::SetHookFishLimit(int value) {
    const int limit = value < 1 ? 1 : value;
    if (limit == hookFishLimit) return;
    hookFishLimit = limit;
    // HookFish reacts by dropping its oldest fish until the count fits the limit plus bonuses,
    // except during a landing or release.
    OnValuesChanged.Raise();
}

void HookData::SetSpotlightCurrentPower(float value) {
    float power = value;
    // Uses the present capacity: with power 100 and capacity cut to 80, a call with 90 stores 80.
    if (power < 0.0f) power = 0.0f;
    else if (power > spotlightMaxPower) power = spotlightMaxPower;
    if (StoreIfChanged(spotlightCurrentPower, power)) NotifySpotlightPowerChanged();
}

void HookData::AddSpotlightMaxPower(float amount) {
    if (std::fabs(amount) < kChangeThreshold) return;
    const float capacity = spotlightMaxPower + amount;
    spotlightMaxPower = capacity <= 0.0f ? 0.0f : capacity;
    NotifySpotlightPowerChanged();
}

void HookData::NotifySpotlightPowerChanged() {
    OnSpotlightPowerChanged.Raise(spotlightCurrentPower, spotlightMaxPower);
    OnValuesChanged.Raise();
}

void HookData::OnDestroy() {
    OnValuesChanged.Clear();
    OnSpotlightPowerChanged.Clear();
}

}  // namespace deepline
