#pragma once
// The one home of the lifecycle: the only code that moves behaviours and objects between states
// (created, enabled, disabled, torn down) and calls OnCreate, OnEnable, OnDisable and OnDestroy.
// A callback may destroy, disable or reparent anything, itself included, so every pass re-checks
// liveness (by id, in the registry) after each callback before it touches the next behaviour.
// The engine keeps ownership, the queues and the frame: it asks for a tear-down, then frees.
//
// The states are kept in the behaviours and objects themselves (BehaviourLife, ObjectLife), which
// hand them only to the lifecycle (LifecyclePass).
//
// behaviour state     reached by                              callbacks
// created             ActivateTree, StartAttached             OnCreate (once)
// enabled (live)      ActivateTree, StartAttached, Enable     OnEnable; queued for OnFirstFrame
// first frame done    RunFirstFrame                           OnFirstFrame (once)
// destroy queued      QueueDestroy                            (none until the tear-down)
// disabled            DeactivateTree, Disable, tear-down      OnDisable
// torn down           TearDown, TearDownTree                  OnDisable if live, OnDestroy if created
#include <vector>

namespace pf {

class Behaviour;
class Collider;
class SceneObject;

class Lifecycle {
public:
    // OnEnable, and a place in the first-frame queue when the behaviour has not had its first frame.
    static void Enable(Behaviour& b);
    static void Disable(Behaviour& b);
    // A behaviour taken from the first-frame queue: OnFirstFrame when it is live and has not had
    // it, and from then on its per-frame phases run.
    static void RunFirstFrame(Behaviour& b);
    // OnTriggerEntry, while the behaviour is live.
    static void SendTriggerEntry(Behaviour& b, Collider& other);
    // Marks a destroy asked for: true the first time, when the caller queues it; false when it is
    // queued or torn down already.
    static bool QueueDestroy(SceneObject& object);
    static bool QueueDestroy(Behaviour& b);
    // Lets the lifecycle run on `root`'s subtree, then creates and enables every behaviour whose
    // object is active in the hierarchy.
    static void ActivateTree(SceneObject& root);
    // Disables every live behaviour of `root`'s subtree.
    static void DeactivateTree(SceneObject& root);
    // A behaviour just added to an object: created and enabled at once when the object is running.
    static void StartAttached(Behaviour& b);
    // Disables the behaviour and runs OnDestroy; afterwards it reads as none to look-ups. False
    // when it was torn down already (then there is nothing for the caller to free).
    static bool TearDown(Behaviour& b);
    // Tears down `root`'s subtree: every behaviour disabled, then every created one destroyed,
    // then everything (objects added under it meanwhile included) marked torn down. `subtree`
    // gets the objects to free, in hierarchy order. False when there is nothing to free: the
    // subtree is torn down or going already, or a callback freed the root.
    static bool TearDownTree(SceneObject& root, std::vector<SceneObject*>& subtree);
    // The subtree in hierarchy order, inactive objects included.
    static void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out);

private:
    // OnCreate when not yet created, then Enable when still there, enabled and active.
    static void CreateAndEnable(Behaviour& b);
};

}  // namespace pf
