#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"

namespace pf {

namespace {
struct Frame {
    Vec2 centre;
    Vec2 axisX;  // the local x and y axes in world space, scale included
    Vec2 axisY;
};

// From the transform's cached world matrix, composed once after each move and shared with
// whatever else reads the object's place (its sprites, its children).
Frame WorldFrame(const Transform& transform, Vec2 offset) {
    const glm::mat4& m = transform.LocalToWorld();
    return {Vec2(m * Vec4(offset, 0.0f, 1.0f)), Vec2(m[0]), Vec2(m[1])};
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

// Half the sum of the sides is no less than half the diagonal, and needs no square root.
float BoxCollider::LocalReach() const { return glm::length(offset) + 0.5f * (std::abs(size.x) + std::abs(size.y)); }

float CircleCollider::LocalReach() const { return glm::length(offset) + std::abs(radius); }

ConvexShape CircleCollider::WorldShape() const {
    const Frame f = WorldFrame(GetTransform(), offset);
    ConvexShape s;
    s.count = 1;
    s.corners[0] = f.centre;
    s.radius = radius * std::max(glm::length(f.axisX), glm::length(f.axisY));
    return s;
}

}  // namespace pf
