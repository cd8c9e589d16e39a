// Cost of one physics step with 50, 500 and 5,000 moving colliders around one moving trigger, and
// heap allocations per step (steady state should be 0).
// The colliders are circles on kinematic bodies, spread at one per 4 m² around the trigger, so the
// trigger meets about the same few of them at every size: what grows is the per-collider work.
// Steps alternate their direction so the scene stays where it was built however long the run is.
#include <benchmark/benchmark.h>

#include <cmath>

#define BENCH_REPLACE_OPERATOR_NEW
#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/math/random.h"
#include "platform/physics/physics_world.h"

namespace {

class Counter : public pf::Behaviour {
public:
    int entries = 0;

protected:
    void OnTriggerEntry(pf::Collider&) override { ++entries; }
};

void BM_PhysicsStep(benchmark::State& state) {
    pf::Engine engine;
    const int count = static_cast<int>(state.range(0));
    const float side = std::sqrt(4.0f * static_cast<float>(count));
    pf::Random random(7);
    for (int i = 0; i < count; ++i) {
        pf::SceneObject* fish = engine.CreateObject("fish");
        fish->GetTransform().SetPosition({random.Range(-side / 2, side / 2), random.Range(-side / 2, side / 2), 0});
        fish->AddBehaviour<pf::CircleCollider>()->radius = 0.3f;
        auto* body = fish->AddBehaviour<pf::RigidBody>();
        body->SetBodyType(pf::BodyType::Kinematic);
        body->velocity = {random.Range(-2.0f, 2.0f), random.Range(-2.0f, 2.0f)};
    }
    pf::SceneObject* hook = engine.CreateObject("hook");
    auto* trigger = hook->AddBehaviour<pf::BoxCollider>();
    trigger->size = {1.0f, 1.0f};
    trigger->isTrigger = true;
    auto* body = hook->AddBehaviour<pf::RigidBody>();
    body->SetBodyType(pf::BodyType::Kinematic);
    body->continuousCollision = true;
    body->velocity = {0.0f, -25.0f};
    auto* counter = hook->AddBehaviour<Counter>();

    pf::PhysicsWorld& world = pf::Physics();
    float dt = 0.02f;
    for (int i = 0; i < 4; ++i, dt = -dt) world.PhysicsStep(dt);  // warm up: scratch vectors grown
    const long long before = bench::g_allocations;
    for (auto _ : state) {
        world.PhysicsStep(dt);
        dt = -dt;
    }
    benchmark::DoNotOptimize(counter->entries);
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(bench::g_allocations - before) / static_cast<double>(state.iterations()));
    state.counters["entries_per_step"] =
        benchmark::Counter(static_cast<double>(counter->entries) / static_cast<double>(state.iterations() + 4));
}
BENCHMARK(BM_PhysicsStep)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
