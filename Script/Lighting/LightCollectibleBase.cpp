/*
 * Runs the shared part of a pick-up: a trigger entry is traced to a hook, filtered by the hook's
 * state, passed to the subclass's OnCollected, and then the object is destroyed. Subclasses supply
 * only the effect and rely on spotlightSystem, which is looked up on the first frame and may be
 * empty.
 */
#include "Script/Lighting/LightCollectibleBase.h"

#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Hook/HookFish.h"
#include "Script/Lighting/SpotlightSystem.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/io/format.h"
#include "platform/physics/collider.h"

namespace deepline {

namespace {

// The hook controller on the collider's object or an ancestor, else the one of a carrier there.
HookController* CollectingHook(const pf::Collider& other) {
    const pf::SceneObject& object = other.Owner();
    if (HookController* hook = object.GetBehaviourInParent<HookController>(true)) return hook;
    // The carrier may have no controller, so this can return null as well; the caller checks for
    // it.
    if (const HookFish* carrier = object.GetBehaviourInParent<HookFish>(true)) return carrier->GetHookController();
    return nullptr;
}

bool IsMoving(const HookController& hook) {
    const HookController::HookState state = hook.CurrentState();
    return state == HookController::HookState::Diving || state == HookController::HookState::Returning;
}

}  // namespace

void LightCollectibleBase::OnCreate() {
    // Only an added collider is made a trigger. One set up in the scene keeps its own setting, so
    // it must already be a trigger for touches to arrive here.
    if (!Owner().GetBehaviour<pf::Collider>()) Owner().AddBehaviour<pf::CircleCollider>()->isTrigger = true;
}

void LightCollectibleBase::OnFirstFrame() {
    spotlightSystem = pf::Engine::Current().FindObjectOfType<SpotlightSystem>();
    if (!spotlightSystem) pf::LogWarning("[" + collectibleName + "] 未找到 SpotlightSystem，收集物将无法生效", this);
}

void LightCollectibleBase::OnTriggerEntry(pf::Collider& other) {
    if (!autoCollectOnTouch) return;
    HookController* hook = CollectingHook(other);
    if (!hook || !IsMoving(*hook)) return;
    // The effect runs before destruction is requested, while this object and its fields are still
    // there to use.
    OnCollected(*hook);
    pf::LogInfoFormat(this, "[{0}] 被鱼钩收集", collectibleName);
    pf::Engine& engine = pf::Engine::Current();
    if (destroyDelay > 0.0f)
        engine.Destroy(&Owner(), destroyDelay);
    else
        engine.Destroy(&Owner());
}

}  // namespace deepline
