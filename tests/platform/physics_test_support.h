#pragma once
// Small physics scenes for the physics tests: objects with a collider, an optional body, and a
// behaviour that writes down every trigger entry it receives.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace pf::testing {

// Records "<own object>><other collider's object>" for each trigger entry.
class EntryLog : public Behaviour {
public:
    std::vector<std::string>* sink = nullptr;

protected:
    void OnTriggerEntry(Collider& other) override { sink->push_back(Owner().Name() + ">" + other.Owner().Name()); }
};

class PhysicsScene {
public:
    Engine engine;
    std::vector<std::string> entries;

    SceneObject* Object(const std::string& name, Vec2 at, Transform* parent = nullptr) {
        SceneObject* o = engine.CreateObject(name, parent);
        o->GetTransform().SetPosition(Vec3(at, 0.0f));
        o->AddBehaviour<EntryLog>()->sink = &entries;
        return o;
    }
    BoxCollider* Box(SceneObject* o, Vec2 size, bool trigger) {
        auto* c = o->AddBehaviour<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    CircleCollider* Circle(SceneObject* o, float radius, bool trigger) {
        auto* c = o->AddBehaviour<CircleCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    RigidBody* Body(SceneObject* o, BodyType type, bool continuous = false) {
        auto* b = o->AddBehaviour<RigidBody>();
        b->SetBodyType(type);
        b->continuousCollision = continuous;
        return b;
    }
    // One frame of exactly one physics step.
    void Step() { engine.Frame(engine.Clock().fixedDeltaTime); }
};

}  // namespace pf::testing
