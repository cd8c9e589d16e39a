#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"

namespace pf {

RigidBody* Collider::AttachedBody() const { return nullptr; }
void Collider::OnEnable() { Physics().Add(*this); }
void Collider::OnDisable() { Physics().Remove(*this); }
ConvexShape BoxCollider::WorldShape() const { return {}; }
ConvexShape CircleCollider::WorldShape() const { return {}; }

}  // namespace pf
