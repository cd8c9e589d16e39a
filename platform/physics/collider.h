#pragma once
// Colliders: a box or circle on a scene object, with an offset, a trigger flag, and a world shape
// that follows the object's transform (position, rotation, scale, parents included). A collider
// belongs to the body on its own object or its nearest ancestor; one without a body simply moves
// with its transform. Colliders take part in the physics world while they are enabled on an
// active object (they join it when enabled and leave when disabled or destroyed).
#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/serialize_fwd.h"
#include "platform/physics/shapes.h"

namespace pf {

class RigidBody;

class Collider : public Behaviour {
public:
    static void DescribeFields(FieldList<Collider>& f);
    bool isTrigger = false;
    Vec2 offset{0.0f};  // in the object's local space

    // The shape and its bounding box where the transform is now.
    virtual ConvexShape WorldShape() const = 0;
    // How far the shape reaches from the object's origin, in its local space.
    virtual float LocalReach() const = 0;
    Bounds WorldBounds() const { return WorldShape().GetBounds(); }
    // The running body on this object or its nearest ancestor; none when there is none.
    RigidBody* AttachedBody() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    uint32_t serial_ = 0;       // given by the world when first enabled; orders trigger entries
    uint32_t worldIndex_ = 0;   // place in the world's collider list while registered
};

class BoxCollider : public Collider {
public:
    static void DescribeFields(FieldList<BoxCollider>& f);
    Vec2 size{1.0f};
    ConvexShape WorldShape() const override;
    float LocalReach() const override;
};

class CircleCollider : public Collider {
public:
    static void DescribeFields(FieldList<CircleCollider>& f);
    float radius = 0.5f;
    // The radius grows with the larger of the two scale factors.
    ConvexShape WorldShape() const override;
    float LocalReach() const override;
};

}  // namespace pf
