#include "platform/physics/physics_world.h"

namespace pf {

void PhysicsWorld::PhysicsStep(float) {}
void PhysicsWorld::Add(Collider&) {}
void PhysicsWorld::Remove(Collider&) {}
void PhysicsWorld::Add(RigidBody&) {}
void PhysicsWorld::Remove(RigidBody&) {}

}  // namespace pf
