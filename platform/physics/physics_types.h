#pragma once
// The physics behaviours by the names scene and template files give them.

namespace pf {

// Adds BoxCollider, CircleCollider and RigidBody to the type registry (called once, through
// RegisterPlatformTypes).
void RegisterPhysicsTypes();

}  // namespace pf
