#include "platform/physics/rigid_body.h"

#include "platform/physics/physics_world.h"

namespace pf {

void RigidBody::SetBodyType(BodyType type) { bodyType_ = type; }
Vec2 RigidBody::Position() const { return Vec2(GetTransform().Position()); }
void RigidBody::SetPosition(Vec2) {}
void RigidBody::MovePosition(Vec2) {}
void RigidBody::AddForce(Vec2, ForceMode) {}
void RigidBody::OnEnable() { Physics().Add(*this); }
void RigidBody::OnDisable() { Physics().Remove(*this); }

}  // namespace pf
