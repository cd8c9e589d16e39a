// Cost of one engine frame with 1,000 ticking behaviours, and of raising an event with 10 handlers.
// Each benchmark also reports heap allocations per iteration (steady state should be 0).
#include <benchmark/benchmark.h>

#define BENCH_REPLACE_OPERATOR_NEW
#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/event.h"

namespace {

class Spinner : public pf::Behaviour {
public:
    float angle = 0.0f;

protected:
    void OnTick() override { angle += pf::Engine::Current().Clock().deltaTime; }
    void OnPhysicsStep() override { angle *= 0.999f; }
};

void BM_FrameWith1000Behaviours(benchmark::State& state) {
    pf::Engine engine;
    for (int i = 0; i < 100; ++i) {
        pf::SceneObject* o = engine.CreateObject("o");
        for (int j = 0; j < 10; ++j) o->AddBehaviour<Spinner>();
    }
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);  // warm up: first frames, vectors grown
    const long long before = bench::g_allocations;
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::g_allocations - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWith1000Behaviours);

struct Handler {
    int hits = 0;
    void Hear(int v) { hits += v; }
};

void BM_RaiseEventWith10Handlers(benchmark::State& state) {
    pf::Event<int> event;
    Handler handlers[10];
    for (Handler& h : handlers) event.Subscribe(&h, &Handler::Hear);
    const long long before = bench::g_allocations;
    for (auto _ : state) event.Raise(1);
    benchmark::DoNotOptimize(handlers[0].hits);
    state.counters["allocs_per_raise"] =
        benchmark::Counter(static_cast<double>(bench::g_allocations - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RaiseEventWith10Handlers);

}  // namespace

BENCHMARK_MAIN();
