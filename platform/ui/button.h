#pragma once
// Buttons: a press and a release on the same button make a click.
#include "platform/core/event.h"
#include "platform/core/serialize_fwd.h"
#include "platform/ui/selectable.h"

namespace pf {

class Button : public Selectable {
public:
    static void DescribeFields(FieldList<Button>& f);
    // Click callbacks. Add with onClick.Subscribe(callable, owner) and keep the token to remove
    // that one callback with onClick.Unsubscribe(token); onClick.Clear() removes them all.
    Event<> onClick;

    // Raises onClick when the button is interactable (what a click on it does).
    void Click();
};

}  // namespace pf
