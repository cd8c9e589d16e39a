#pragma once
// Selectables: the controls the pointer operates (buttons, toggles, sliders, input fields).
#include "platform/core/behaviour.h"
#include "platform/core/serialize_fwd.h"

namespace pf {

class Selectable : public Behaviour {
public:
    static void DescribeFields(FieldList<Selectable>& f);
    bool interactable = true;

    // Its own flag, the visibility groups above it, and the behaviour running.
    bool IsInteractable() const;
    // Held down by a pointer that pressed on it (drawn darker).
    bool IsPressed() const { return pressedBy_ > 0; }

private:
    friend class UiSystem;
    int pressedBy_ = 0;  // pointers holding it
};

}  // namespace pf
