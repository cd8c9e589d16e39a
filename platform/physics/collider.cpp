#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"

namespace pf {

namespace {
struct Frame {
    Vec2 centre;
    Vec2 axisX;  // the local x and y axes in world space, scale included
    Vec2 axisY;
};

// The same composition as the transform's local-to-world matrix (translate, rotate, scale up the
// chain), in 3×3 plus a translation: this runs for every collider in every physics step.
glm::mat3 LocalLinear(const Transform& t) {
    glm::mat3 m = glm::mat3_cast(t.LocalRotation());
    const Vec3& s = t.LocalScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    return m;
}

Frame WorldFrame(const Transform& transform, Vec2 offset) {
    glm::mat3 linear = LocalLinear(transform);
    Vec3 point = linear * Vec3(offset, 0.0f) + transform.LocalPosition();
    for (const Transform* p = transform.Parent(); p; p = p->Parent()) {
        const glm::mat3 parent = LocalLinear(*p);
        linear = parent * linear;
        point = parent * point + p->LocalPosition();
    }
    return {Vec2(point), Vec2(linear[0]), Vec2(linear[1])};
}
}  // namespace

RigidBody* Collider::AttachedBody() const { return Physics().BodyOf(Owner()); }

void Collider::OnEnable() { Physics().Add(*this); }
void Collider::OnDisable() { Physics().Remove(*this); }

ConvexShape BoxCollider::WorldShape() const {
    const Frame f = WorldFrame(GetTransform(), offset);
    const Vec2 x = f.axisX * (size.x * 0.5f), y = f.axisY * (size.y * 0.5f);
    ConvexShape s;
    s.count = 4;
    s.corners[0] = f.centre - x - y;
    s.corners[1] = f.centre + x - y;
    s.corners[2] = f.centre + x + y;
    s.corners[3] = f.centre - x + y;
    return s;
}

ConvexShape CircleCollider::WorldShape() const {
    const Frame f = WorldFrame(GetTransform(), offset);
    ConvexShape s;
    s.count = 1;
    s.corners[0] = f.centre;
    s.radius = radius * std::max(glm::length(f.axisX), glm::length(f.axisY));
    return s;
}

}  // namespace pf
