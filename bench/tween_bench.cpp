// Cost of advancing 1,000 running move tweens once, alone and with every tween retargeted first
// (what the hooked-fish follow does each physics step), with heap allocations per advance.
#include <benchmark/benchmark.h>

#define BENCH_REPLACE_OPERATOR_NEW
#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;

void RunTweens(benchmark::State& state, bool retarget) {
    pf::Engine engine;
    pf::TweenManager& tweens = pf::Tweens();
    std::vector<pf::TweenHandle> handles;
    for (int i = 0; i < kTweens; ++i) {
        pf::SceneObject* fish = engine.CreateObject("fish");
        // Long enough never to finish within a run; auto-kill off, as the follow tweens are.
        handles.push_back(tweens.MoveTo(fish->GetTransform(), {1.0f, static_cast<float>(i), 0.0f}, 1.0e6f)
                              .SetEase(pf::Ease::OutQuad)
                              .SetAutoKill(false));
    }
    tweens.AdvanceTime(kFrame, kFrame);
    const long long before = bench::g_allocations;
    float x = 0.0f;
    for (auto _ : state) {
        if (retarget) {
            x += 0.001f;
            for (pf::TweenHandle& h : handles) h.ChangeEndValue(pf::Vec3(x, 0.0f, 0.0f), true);
        }
        tweens.AdvanceTime(kFrame, kFrame);
    }
    state.counters["allocs_per_advance"] =
        benchmark::Counter(static_cast<double>(bench::g_allocations - before) / static_cast<double>(state.iterations()));
}

void BM_Advance1000Tweens(benchmark::State& state) { RunTweens(state, false); }
void BM_RetargetAndAdvance1000Tweens(benchmark::State& state) { RunTweens(state, true); }
BENCHMARK(BM_Advance1000Tweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RetargetAndAdvance1000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
