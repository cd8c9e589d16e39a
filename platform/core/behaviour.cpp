/*
 * Turns changes of the enabled flag into lifecycle moves and records which per-frame phases a type
 * leaves empty.
 */
#include "platform/core/behaviour.h"

#include "platform/core/lifecycle.h"
#include "platform/core/scene_object.h"

namespace pf {

Transform& Behaviour::GetTransform() const { return owner_->GetTransform(); }

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && !life_.tornDown && owner_->ActiveInHierarchy(); }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before creation or after teardown only the flag changes.
    if (life_.tornDown || !life_.created) return;
    if (enabled && owner_->ActiveInHierarchy()) Lifecycle::Enable(*this);
    else if (!enabled) Lifecycle::Disable(*this);
}

// An override must not call this default, or PhasesToRun leaves its phase out.
void Behaviour::OnTick() { phasesUnused_ |= kTickBit; }
void Behaviour::OnLateTick() { phasesUnused_ |= kLateTickBit; }
void Behaviour::OnPhysicsStep() { phasesUnused_ |= kPhysicsStepBit; }

}  // namespace pf
