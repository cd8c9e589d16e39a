/*
 * Carries each body's motion from game code into its transform. Setters and AddForce leave
 * velocity, force or a pending move on the body; Step consumes them, moves the transform and keeps
 * the motion in stepMotion_. Enabling adds the body to the physics world and disabling removes it.
 */
#include "platform/physics/rigid_body.h"

#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"

namespace pf {

void RigidBody::SetBodyType(BodyType type) { bodyType_ = type; }

Vec2 RigidBody::Position() const { return Vec2(GetTransform().Position()); }

void RigidBody::SetPosition(Vec2 position) {
    Transform& t = GetTransform();
    t.SetPosition(Vec3(position, t.Position().z));
    hasPendingMove_ = false;
}

void RigidBody::MovePosition(Vec2 position) {
    pendingMove_ = position;
    hasPendingMove_ = true;
}

void RigidBody::AddForce(Vec2 force, ForceMode mode) {
    if (bodyType_ != BodyType::Dynamic) return;
    // An impulse of 6 on mass 2 adds 3 to the velocity at once, while forces add up until Step
    // clears them.
    if (mode == ForceMode::Impulse) velocity += force / EffectiveMass();
    else force_ += force;
}

void RigidBody::Step(float dt, Vec2 gravity) {
    Transform& t = GetTransform();
    const Vec3 start3 = t.Position();
    const Vec2 start(start3);
    Vec2 end = start;
    if (bodyType_ != BodyType::Static) {
        if (hasPendingMove_) {
            end = pendingMove_;
        } else if (bodyType_ == BodyType::Kinematic) {
            end = start + velocity * dt;
        } else {
            // Exact for a constant force, so a thrown body follows its parabola whatever the step.
            const Vec2 acceleration = gravity * gravityScale + force_ / EffectiveMass();
            // Uses the velocity from before the update below: from rest, with acceleration -10 and
            // dt 0.1, the body moves -0.05 and leaves with velocity -1.
            end = start + velocity * dt + acceleration * (0.5f * dt * dt);
            velocity += acceleration * dt;
        }
    }
    hasPendingMove_ = false;
    force_ = Vec2(0.0f);
    stepMotion_ = end - start;
    if (end != start) t.SetPosition(Vec3(end, start3.z));
}

void RigidBody::OnEnable() { Physics().Add(*this); }
void RigidBody::OnDisable() { Physics().Remove(*this); }

}  // namespace pf
