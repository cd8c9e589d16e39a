#pragma once
// The 2D physics world (order 200): moves rigid bodies in each physics step, then reports trigger
// entries.
//
// Why our own: every contact the game needs is a collider entering a trigger where one side is
// kinematic or has no body at all (the hook, fish moved by tweens, collectibles). A general
// rigid-body library does not report such pairs without a dynamic body, and the browser build
// takes no compiled library. What the game needs is small: bodies that move, boxes and circles,
// and overlap tests; so we keep it here, plain and deterministic.
//
// Trigger entry: after the bodies have moved, every pair of colliders where at least one is a
// trigger, at least one belongs to a body, and the two belong to different bodies, is tested.
// A pair that overlaps in this step and did not in the last one enters: OnTriggerEntry(other) goes
// to the behaviours of each collider's scene object, and of its body's object when that is another.
// If either body has continuous collision, the pair is tested along both bodies' motion within the
// step, so a fast body crossing a thin trigger in one step still enters. Entries are delivered in
// the order of the pair's colliders (the order colliders first joined the world), the lower one's
// side first. Disabled colliders and bodies, inactive and destroyed objects take part in nothing;
// a collider that leaves and comes back while overlapping enters again.
//
// Broad phase: a pair meets only when it has a trigger and a body. Two uniform grids (cell size
// from the largest member of each) hold the triggers, and the triggers of bodies (few: the hook).
// A collider of a body looks up the cells its bounds cover in the first, a collider without one
// in the second, so the many body-less triggers (fish) never look at each other and the cost
// grows with the number of colliders plus the pairs that can meet near each other. A pair that
// both lookups would find (a trigger of a body and a body-less collider) is taken by the second.
// Steady-state steps do not allocate.
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace pf {

class PhysicsWorld : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Physics;

    Vec2 gravity{0.0f, -9.81f};

    PhysicsWorld();
    void PhysicsStep(float dt) override;

    size_t ColliderCount() const { return colliders_.size() - colliderHoles_; }
    size_t BodyCount() const { return bodies_.size() - bodyHoles_; }
    // The running body on this object or its nearest ancestor.
    RigidBody* BodyOf(const SceneObject& object);

private:
    friend class Collider;
    friend class RigidBody;

    // A collider as this step sees it.
    struct Proxy {
        Collider* collider = nullptr;
        ObjectId id;
        uint32_t serial = 0;
        bool trigger = false;
        bool continuous = false;
        RigidBody* body = nullptr;
        ObjectId bodyId;
        Vec2 motion{0.0f};  // its body's motion within this step
        ConvexShape shape;  // where it is at the end of the step
        Bounds bounds;      // the whole of its motion
    };
    // A collider without a body, and where it may reach, until the bodies' reach is known.
    struct Unbodied {
        Collider* collider;
        Bounds reach;
    };
    struct GridEntry {
        uint64_t cell;
        uint32_t member;  // index into proxies_
        bool operator<(const GridEntry& o) const { return cell < o.cell || (cell == o.cell && member < o.member); }
    };
    struct Grid {
        std::vector<uint32_t> members;  // proxies
        uint32_t lookUps = 0;  // how many proxies look in it this step
        bool direct = false;   // too few look-ups to pay for the cells: each one checks every member
        std::vector<GridEntry> cells;
        float cellSize = 1.0f;
        Bounds span;  // all members' bounds together
    };
    struct Contact {
        uint64_t key;  // lower serial above, higher serial below
        uint32_t a, b;  // proxies, a of the lower serial
        bool operator<(const Contact& o) const { return key < o.key; }
    };

    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(RigidBody& b);
    void Remove(RigidBody& b);
    void Compact();
    template <class T>
    static void CompactList(std::vector<T*>& list, size_t& holes);
    void RebuildBodyLookup();
    void BuildProxies();
    void AddProxy(Collider& c, RigidBody* body);
    void FindContacts();
    void BuildGrid(Grid& grid);
    void LookUp(const Grid& grid, uint32_t i);
    void Consider(uint32_t i, uint32_t j);
    void DeliverEntries();
    bool StillTakesPart(const Proxy& p) const;
    void SendEntry(const Proxy& to, const Proxy& other);
    void SendToObject(SceneObject& object, Collider& other);

    std::vector<Collider*> colliders_;  // null where one left; compacted at the next step
    std::vector<RigidBody*> bodies_;
    size_t colliderHoles_ = 0;
    size_t bodyHoles_ = 0;
    uint32_t lastSerial_ = 0;
    bool bodyLookupStale_ = true;
    struct BodySlot {
        uint32_t generation = 0;  // of the object in that registry slot
        RigidBody* body = nullptr;
    };
    std::vector<BodySlot> bodyBySlot_;  // indexed by the owner object's registry slot

    // Scratch of one step, kept to keep its capacity.
    std::vector<Proxy> proxies_;
    std::vector<Unbodied> unbodied_;
    Grid triggers_;
    Grid bodyTriggers_;
    std::vector<Contact> contacts_;
    std::vector<uint64_t> lastKeys_;  // the pairs that overlapped in the last step, sorted
    std::vector<uint64_t> keys_;
    std::vector<Handle<Behaviour>> receivers_;
};

// The running engine's physics world.
inline PhysicsWorld& Physics() { return Engine::Current().System<PhysicsWorld>(); }

}  // namespace pf
