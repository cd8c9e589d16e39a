/*
 * Folds the visibility groups above an object into one state, starting from full alpha with both
 * flags on and walking from the object up to its root.
 */
#include "platform/ui/visibility_group.h"

#include "platform/core/scene_object.h"

namespace pf {

void GroupState::Apply(const SceneObject& object) {
    const auto* group = object.GetBehaviour<VisibilityGroup>();
    if (!group || !group->Enabled()) return;
    // Nested groups compound: 0.5 inside 0.5 gives 0.25.
    alpha *= group->alpha;
    interactable = interactable && group->interactable;
    blocksPointer = blocksPointer && group->blocksPointer;
}

GroupState ResolveGroups(const SceneObject& object) {
    GroupState state;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) state.Apply(t->Owner());
    return state;
}

}  // namespace pf
