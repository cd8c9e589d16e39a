#pragma once
// Rigid bodies: move their scene object's transform in the physics step.
// The body has no position of its own: it is the transform's world (x, y), so a transform moved by
// game code moves the body too. Each physics step: a dynamic body falls with gravity × gravity
// scale and moves by its velocity; a kinematic body moves by its velocity; a pending kinematic
// move (MovePosition) replaces that step's motion with a move to its target; a static body does
// not move. Only the motion made within the step is swept for continuous collision.
// Solid colliders do not push each other: the world reports trigger entries only.
#include "platform/core/behaviour.h"
#include "platform/core/serialize_fwd.h"
#include "platform/math/vector.h"

namespace pf {

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };

class RigidBody : public Behaviour {
public:
    static void DescribeFields(FieldList<RigidBody>& f);

    Vec2 velocity{0.0f};
    float gravityScale = 1.0f;
    float mass = 1.0f;  // 0 or less counts as 1
    // Sweeps this body's colliders along each step's motion, so a fast body cannot pass a thin trigger.
    bool continuousCollision = false;

    BodyType GetBodyType() const { return bodyType_; }
    void SetBodyType(BodyType type);

    // The transform's world (x, y).
    Vec2 Position() const;
    // Moves the body (and its transform) there at once; a pending move is dropped.
    void SetPosition(Vec2 position);
    // Moves it there within the next physics step (swept when continuousCollision is set).
    void MovePosition(Vec2 position);

    // Dynamic bodies only. Force: applied over the next physics step. Impulse: changes the velocity at
    // once by impulse / mass.
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void AddImpulse(Vec2 impulse) { AddForce(impulse, ForceMode::Impulse); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    float EffectiveMass() const { return mass > 0.0f ? mass : 1.0f; }
    // One physics step: moves the transform and records the motion.
    void Step(float dt, Vec2 gravity);

    BodyType bodyType_ = BodyType::Dynamic;
    bool hasPendingMove_ = false;
    Vec2 pendingMove_{0.0f};
    Vec2 force_{0.0f};
    Vec2 stepMotion_{0.0f};  // what the last step moved it by
    uint32_t worldIndex_ = 0;
};

}  // namespace pf
