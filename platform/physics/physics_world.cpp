#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"

namespace pf {

namespace {

// A collider whose bounds cover more cells than this is tested against every member of the grid instead.
constexpr int64_t kMaxQueryCells = 16;
// With this few look-ups in a grid (a hook among the fish), checking each against every member
// costs less than sorting the members into cells.
constexpr uint32_t kDirectLookUps = 8;

bool Finite(const Bounds& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) && std::isfinite(b.max.y);
}

int32_t CellOf(float v, float cellSize) {
    return static_cast<int32_t>(std::clamp(std::floor(v / cellSize), -1.0e9f, 1.0e9f));
}

uint64_t CellKey(int32_t x, int32_t y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

bool Touching(const ConvexShape& a, Vec2 motionA, const ConvexShape& b, Vec2 motionB, bool continuous) {
    const Vec2 relative = motionA - motionB;
    if (!continuous || (relative.x == 0.0f && relative.y == 0.0f)) return Overlaps(a, b);
    // Seen from b, a moves by the difference of the two motions; sweep it from where both started.
    return Overlaps(a.Moved(-motionA).Swept(relative), b.Moved(-motionB));
}

}  // namespace

// The step's lists of contacts start with room for a few, so that the first touches of a dive
// do not allocate inside it.
PhysicsWorld::PhysicsWorld() {
    constexpr size_t kFirstContacts = 64;
    contacts_.reserve(kFirstContacts);
    keys_.reserve(kFirstContacts);
    lastKeys_.reserve(kFirstContacts);
    receivers_.reserve(kFirstContacts);
}

// --- membership ---

void PhysicsWorld::Add(Collider& c) {
    if (c.serial_ == 0) c.serial_ = ++lastSerial_;
    c.worldIndex_ = static_cast<uint32_t>(colliders_.size());
    colliders_.push_back(&c);
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.worldIndex_ >= colliders_.size() || colliders_[c.worldIndex_] != &c) return;
    colliders_[c.worldIndex_] = nullptr;
    ++colliderHoles_;
}

void PhysicsWorld::Add(RigidBody& b) {
    b.worldIndex_ = static_cast<uint32_t>(bodies_.size());
    bodies_.push_back(&b);
    bodyLookupStale_ = true;
}

void PhysicsWorld::Remove(RigidBody& b) {
    if (b.worldIndex_ >= bodies_.size() || bodies_[b.worldIndex_] != &b) return;
    bodies_[b.worldIndex_] = nullptr;
    ++bodyHoles_;
    bodyLookupStale_ = true;
}

template <class T>
void PhysicsWorld::CompactList(std::vector<T*>& list, size_t& holes) {
    if (holes == 0) return;
    size_t out = 0;
    for (T* item : list)
        if (item) {
            item->worldIndex_ = static_cast<uint32_t>(out);
            list[out++] = item;
        }
    list.resize(out);
    holes = 0;
}

void PhysicsWorld::Compact() {
    CompactList(colliders_, colliderHoles_);
    CompactList(bodies_, bodyHoles_);
}

void PhysicsWorld::RebuildBodyLookup() {
    for (BodySlot& slot : bodyBySlot_) slot = {};
    for (RigidBody* b : bodies_) {
        if (!b) continue;
        const ObjectId owner = b->Owner().Id();
        if (owner.index >= bodyBySlot_.size()) bodyBySlot_.resize(owner.index + 1);
        BodySlot& slot = bodyBySlot_[owner.index];
        if (!slot.body) slot = {owner.generation, b};  // two bodies on one object: the first to join counts
    }
    bodyLookupStale_ = false;
}

RigidBody* PhysicsWorld::BodyOf(const SceneObject& object) {
    if (bodyLookupStale_) RebuildBodyLookup();
    // Object by object: an object's id and its transform's parent lie in its first cache line.
    for (const SceneObject* o = &object;;) {
        const ObjectId id = o->Id();
        if (id.index < bodyBySlot_.size() && bodyBySlot_[id.index].generation == id.generation &&
            bodyBySlot_[id.index].body)
            return bodyBySlot_[id.index].body;
        const Transform* parent = o->GetTransform().Parent();
        if (!parent) return nullptr;
        o = &parent->Owner();
    }
}

// --- the step ---

void PhysicsWorld::PhysicsStep(float dt) {
    Compact();
    for (RigidBody* b : bodies_) b->Step(dt, gravity);
    BuildProxies();
    FindContacts();
    DeliverEntries();
}

void PhysicsWorld::BuildProxies() {
    proxies_.clear();
    unbodied_.clear();
    triggers_.members.clear();
    bodyTriggers_.members.clear();
    triggers_.lookUps = 0;
    bodyTriggers_.lookUps = 0;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        // As the draw list does: the memory of the colliders ahead is asked for now, in stages (a
        // collider, then its object, whose first line holds its id and its transform's locals).
        if (i + 2 * kPrefetchAhead < colliders_.size()) Prefetch(colliders_[i + 2 * kPrefetchAhead]);
        if (i + kPrefetchAhead < colliders_.size()) Prefetch(&colliders_[i + kPrefetchAhead]->Owner());
        Collider* c = colliders_[i];
        if (RigidBody* body = BodyOf(c->Owner())) {
            AddProxy(*c, body);
            continue;
        }
        // A collider without a body meets only the colliders of bodies, and most lie far from all
        // of them: they are sorted out on a loose sphere, which composes no world matrix.
        const Transform::Sphere s = c->GetTransform().LooseBoundingSphere(c->LocalReach());
        const Vec2 centre(s.centre);
        unbodied_.push_back({c, {centre - Vec2(s.radius), centre + Vec2(s.radius)}});
    }
    const size_t bodied = proxies_.size();
    if (bodied == 0) return;
    Bounds allBodies = proxies_[0].bounds;
    for (size_t i = 1; i < bodied; ++i) allBodies = allBodies.Union(proxies_[i].bounds);
    const auto nearABody = [&](const Bounds& b) {
        if (!b.Overlaps(allBodies)) return false;
        if (bodied > kDirectLookUps) return true;
        for (size_t i = 0; i < bodied; ++i)
            if (b.Overlaps(proxies_[i].bounds)) return true;
        return false;
    };
    for (const Unbodied& u : unbodied_)
        if (nearABody(u.reach)) AddProxy(*u.collider, nullptr);
}

void PhysicsWorld::AddProxy(Collider& c, RigidBody* body) {
    Proxy p;
    p.collider = &c;
    p.id = c.Id();
    p.serial = c.serial_;
    p.trigger = c.isTrigger;
    p.body = body;
    p.shape = c.WorldShape();
    p.bounds = p.shape.GetBounds();
    if (body) {
        p.bodyId = body->Id();
        p.motion = body->stepMotion_;
        p.continuous = body->continuousCollision;
        p.bounds = p.bounds.Union(p.shape.Moved(-p.motion).GetBounds());
    }
    if (!Finite(p.bounds)) return;  // a broken transform takes part in nothing
    if (p.trigger) triggers_.members.push_back(static_cast<uint32_t>(proxies_.size()));
    if (p.trigger && p.body) bodyTriggers_.members.push_back(static_cast<uint32_t>(proxies_.size()));
    ++(p.body ? triggers_ : bodyTriggers_).lookUps;
    proxies_.push_back(p);
}

void PhysicsWorld::FindContacts() {
    contacts_.clear();
    BuildGrid(triggers_);
    BuildGrid(bodyTriggers_);
    if (!triggers_.members.empty())
        for (uint32_t i = 0; i < proxies_.size(); ++i) LookUp(proxies_[i].body ? triggers_ : bodyTriggers_, i);
    std::sort(contacts_.begin(), contacts_.end());
}

void PhysicsWorld::BuildGrid(Grid& grid) {
    grid.cells.clear();
    grid.direct = grid.lookUps <= kDirectLookUps;
    if (grid.members.empty() || grid.direct) return;
    // Cells as large as the largest member, so each member lies in at most four of them.
    float largest = 0.0f;
    for (uint32_t m : grid.members) {
        const Vec2 size = proxies_[m].bounds.Size();
        largest = std::max({largest, size.x, size.y});
    }
    grid.cellSize = std::max(largest, 1.0e-3f);
    grid.span = proxies_[grid.members[0]].bounds;
    for (uint32_t m : grid.members) {
        const Bounds& b = proxies_[m].bounds;
        grid.span = grid.span.Union(b);
        for (int32_t x = CellOf(b.min.x, grid.cellSize); x <= CellOf(b.max.x, grid.cellSize); ++x)
            for (int32_t y = CellOf(b.min.y, grid.cellSize); y <= CellOf(b.max.y, grid.cellSize); ++y)
                grid.cells.push_back({CellKey(x, y), m});
    }
    std::sort(grid.cells.begin(), grid.cells.end());
}

// Every member of `grid` near collider i.
void PhysicsWorld::LookUp(const Grid& grid, uint32_t i) {
    if (grid.members.empty()) return;
    if (grid.direct) {
        for (uint32_t m : grid.members) Consider(i, m);
        return;
    }
    const Bounds& b = proxies_[i].bounds;
    if (!b.Overlaps(grid.span)) return;
    const float size = grid.cellSize;
    const int32_t x0 = CellOf(b.min.x, size), x1 = CellOf(b.max.x, size);
    const int32_t y0 = CellOf(b.min.y, size), y1 = CellOf(b.max.y, size);
    if ((int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1) > kMaxQueryCells) {
        for (uint32_t m : grid.members) Consider(i, m);
        return;
    }
    for (int32_t x = x0; x <= x1; ++x)
        for (int32_t y = y0; y <= y1; ++y) {
            const uint64_t key = CellKey(x, y);
            auto it = std::lower_bound(grid.cells.begin(), grid.cells.end(), GridEntry{key, 0});
            for (; it != grid.cells.end() && it->cell == key; ++it) {
                // A pair sharing several cells is taken in the cell of its overlap's lower-left corner.
                const Bounds& mb = proxies_[it->member].bounds;
                if (CellOf(std::max(b.min.x, mb.min.x), size) != x || CellOf(std::max(b.min.y, mb.min.y), size) != y)
                    continue;
                Consider(i, it->member);
            }
        }
}

// i is any collider, j a trigger found by i's look-up.
void PhysicsWorld::Consider(uint32_t i, uint32_t j) {
    const Proxy& a = proxies_[i];
    const Proxy& b = proxies_[j];
    if (i == j) return;
    if (a.body && a.trigger && b.body && i > j) return;  // two triggers of bodies meet once, from the lower index
    if (a.body && a.trigger && !b.body) return;           // taken by b's look-up among the triggers of bodies
    if (!a.body && !b.body) return;
    if (a.body == b.body) return;  // colliders of one body do not meet
    if (!a.bounds.Overlaps(b.bounds)) return;
    if (!Touching(a.shape, a.motion, b.shape, b.motion, a.continuous || b.continuous)) return;
    const bool aFirst = a.serial < b.serial;
    const uint64_t low = aFirst ? a.serial : b.serial, high = aFirst ? b.serial : a.serial;
    contacts_.push_back({(low << 32) | high, aFirst ? i : j, aFirst ? j : i});
}

bool PhysicsWorld::StillTakesPart(const Proxy& p) const {
    return Registry().Get(p.id) == p.collider && p.collider->IsActiveAndEnabled();
}

void PhysicsWorld::DeliverEntries() {
    keys_.clear();
    for (const Contact& c : contacts_) keys_.push_back(c.key);
    for (const Contact& c : contacts_) {
        if (std::binary_search(lastKeys_.begin(), lastKeys_.end(), c.key)) continue;
        // Each delivery may destroy or disable either side; check before every one.
        const Proxy& a = proxies_[c.a];
        const Proxy& b = proxies_[c.b];
        if (!StillTakesPart(a) || !StillTakesPart(b)) continue;
        SendEntry(a, b);
        if (!StillTakesPart(a) || !StillTakesPart(b)) continue;
        SendEntry(b, a);
    }
    lastKeys_.swap(keys_);
}

void PhysicsWorld::SendEntry(const Proxy& to, const Proxy& other) {
    SceneObject& own = to.collider->Owner();
    SendToObject(own, *other.collider);
    if (!to.body || Registry().Get(to.bodyId) != to.body || &to.body->Owner() == &own || !StillTakesPart(other)) return;
    SendToObject(to.body->Owner(), *other.collider);
}

void PhysicsWorld::SendToObject(SceneObject& object, Collider& other) {
    const ObjectId otherId = other.Id();
    receivers_.clear();
    for (const auto& b : object.Behaviours()) receivers_.emplace_back(b.get());
    for (size_t i = 0; i < receivers_.size(); ++i) {
        if (Registry().Get(otherId) != &other) return;
        if (Behaviour* b = receivers_[i].Get()) Engine::SendTriggerEntry(*b, other);
    }
}

}  // namespace pf
