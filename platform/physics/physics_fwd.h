#pragma once
// The physics types by name only, for headers that hold pointers or handles to them.

namespace pf {

class BoxCollider;
class CircleCollider;
class Collider;
class PhysicsWorld;
class RigidBody;

}  // namespace pf
