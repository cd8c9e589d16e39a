/*
 * Keeps a slider's value in its range: the setters go through Constrain, and SetValue raises the
 * event after storing, only if the stored value differs.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace pf {

float Slider::Constrain(float v) const {
    // The range may run backwards, but std::clamp needs low <= high.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    v = std::clamp(v, low, high);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) { value = Constrain(v); }

void Slider::SetValue(float v) {
    const float before = value;
    SetValueWithoutNotify(v);
    if (value != before) onValueChanged.Raise(value);
}

void Slider::SetMinValue(float v) {
    minValue = v;
    SetValue(value);
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    SetValue(value);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Works for a backwards range too: minimum 10, maximum 0, value 4 gives 0.6.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

}  // namespace pf
