#pragma once
// Sliders: a value between a minimum and a maximum, shown by a fill rectangle and set by dragging.
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/serialize_fwd.h"
#include "platform/ui/layout_rect.h"
#include "platform/ui/selectable.h"

namespace pf {

class Slider : public Selectable {
public:
    static void DescribeFields(FieldList<Slider>& f);
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    // Raised with the new value whenever a setter changes it.
    Event<float> onValueChanged;
    // When set, this rectangle's anchors span from the left to the value's place (left to right).
    Handle<LayoutRect> fillRect;

    // Clamped to the range (and rounded with wholeNumbers).
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // Changing the range keeps the value inside it, notifying when that moves the value.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    // Where the value sits in the range, 0..1 (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

private:
    float Constrain(float v) const;
};

}  // namespace pf
