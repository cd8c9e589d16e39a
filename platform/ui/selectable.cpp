/*
 * Decides whether a control accepts input right now, and makes Button::Click do nothing when it
 * does not.
 */
#include "platform/ui/selectable.h"

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/visibility_group.h"

namespace pf {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && ResolveGroups(Owner()).interactable;
}

void Button::Click() {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace pf
