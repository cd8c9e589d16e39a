#pragma once
// The lifecycle passes shared by the engine, scene objects and behaviours.
#include <vector>

namespace pf {

class Behaviour;
class SceneObject;

class Lifecycle {
public:
    // OnEnable, and a place in the first-frame queue when the behaviour has not had its first frame.
    static void Enable(Behaviour& b);
    static void Disable(Behaviour& b);
    // Creates and enables every behaviour of `root`'s subtree whose object is active in the hierarchy.
    static void ActivateTree(SceneObject& root);
    // Disables every live behaviour of `root`'s subtree.
    static void DeactivateTree(SceneObject& root);
    // The subtree in hierarchy order, inactive objects included.
    static void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out);
};

}  // namespace pf
