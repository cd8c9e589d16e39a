#pragma once
// Visibility groups: one switch for the look and the pointer behaviour of a whole subtree.
// A panel is shown and hidden through its group without deactivating anything.
#include "platform/core/behaviour.h"
#include "platform/core/serialize_fwd.h"

namespace pf {

class SceneObject;

class VisibilityGroup : public Behaviour {
public:
    static void DescribeFields(FieldList<VisibilityGroup>& f);
    // Multiplies the alpha of every graphic below; 0 draws nothing (the pointer is still blocked).
    float alpha = 1.0f;
    // Off: the controls below ignore the pointer (they still block it when blocksPointer is on).
    bool interactable = true;
    // Off: the pointer passes through the whole subtree as if it were not there.
    bool blocksPointer = true;
};

// The combined effect of the enabled groups on an object and its ancestors:
// alphas multiply, interactable and blocksPointer hold only when every group allows them.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksPointer = true;

    // Adds the effect of the object's own group (the first enabled one), if it has one.
    void Apply(const SceneObject& object);
};

// Groups on `object` and every ancestor.
GroupState ResolveGroups(const SceneObject& object);

}  // namespace pf
