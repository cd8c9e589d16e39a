#pragma once
// Toggles: a click flips the state.
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/serialize_fwd.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace pf {

class Toggle : public Selectable {
public:
    static void DescribeFields(FieldList<Toggle>& f);
    bool isOn = false;
    // Raised with the new state whenever SetIsOn changes it.
    Event<bool> onValueChanged;
    // Drawn only while the toggle is on (a check mark), when set.
    Handle<UiGraphic> checkmark;

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn = on; }
};

}  // namespace pf
