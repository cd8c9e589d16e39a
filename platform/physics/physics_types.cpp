// The physics behaviours' serialized fields and their registration for scene and template files.
#include "platform/physics/physics_types.h"

#include "platform/core/serialize.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

// Stands ahead of RigidBody's field list because a specialization must be declared before anything
// instantiates the template for BodyType.
template <>
struct pf::EnumNames<pf::BodyType> {
    static constexpr pf::EnumName<pf::BodyType> values[] = {
        {"Dynamic", pf::BodyType::Dynamic}, {"Kinematic", pf::BodyType::Kinematic}, {"Static", pf::BodyType::Static}};
};

namespace pf {

void Collider::DescribeFields(FieldList<Collider>& f) { f.Field("isTrigger", &Collider::isTrigger).Field("offset", &Collider::offset); }

// Inherit takes in the base's isTrigger and offset, so a field added to Collider needs no second
// entry here.
void BoxCollider::DescribeFields(FieldList<BoxCollider>& f) { f.Inherit<Collider>().Field("size", &BoxCollider::size); }

void CircleCollider::DescribeFields(FieldList<CircleCollider>& f) { f.Inherit<Collider>().Field("radius", &CircleCollider::radius); }

void RigidBody::DescribeFields(FieldList<RigidBody>& f) {
    // Keys are written apart from the members they name, as "bodyType" is for bodyType_, so
    // renaming a member need not change its key.
    f.Field("bodyType", &RigidBody::bodyType_)
        .Field("velocity", &RigidBody::velocity)
        .Field("gravityScale", &RigidBody::gravityScale)
        .Field("mass", &RigidBody::mass)
        .Field("continuousCollision", &RigidBody::continuousCollision);
}

void RegisterPhysicsTypes() {
    // Collider itself is left out: its pure virtual functions mean no object of it can be created.
    RegisterBehaviour<BoxCollider>("BoxCollider");
    RegisterBehaviour<CircleCollider>("CircleCollider");
    RegisterBehaviour<RigidBody>("RigidBody");
}

}  // namespace pf
