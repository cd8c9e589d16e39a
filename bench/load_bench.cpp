// Cost of loading the example scene from its file, and of instancing one template 1,000 times.
// Each benchmark also reports heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#define BENCH_REPLACE_OPERATOR_NEW
#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/io/asset_library.h"
#include "platform/base/log.h"

namespace {

const std::filesystem::path kSourceDir = std::filesystem::path(__FILE__).parent_path().parent_path();

// Load faults go to the console, so a broken asset shows why its benchmark was skipped.
pf::ConsoleLogSink g_console(pf::LogLevel::Warning);
const bool g_consoleAttached = (pf::AddLogSink(&g_console), true);

void ReportAllocations(benchmark::State& state, long long before, double perItems = 1.0) {
    const double iterations = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(bench::g_allocations - before) / iterations / perItems;
}

// Reading and checking scenes/Example.json into a scene description, without building it.
void BM_ParseExampleScene(benchmark::State& state) {
    pf::AssetLibrary library(kSourceDir / "assets");
    const long long before = bench::g_allocations;
    for (auto _ : state) {
        auto scene = library.LoadScene("Example");
        if (!scene) state.SkipWithError("Example scene did not load");
        benchmark::DoNotOptimize(scene);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_ParseExampleScene)->Unit(benchmark::kMicrosecond);

// Parsing plus swapping the scene in: objects made, fields set, behaviours created and enabled.
void BM_LoadExampleScene(benchmark::State& state) {
    pf::AssetLibrary library(kSourceDir / "assets");
    pf::Engine engine;
    library.AttachTo(engine);
    const long long before = bench::g_allocations;
    for (auto _ : state)
        if (!engine.LoadSceneNow("Example")) state.SkipWithError("Example scene did not load");
    ReportAllocations(state, before);
}
BENCHMARK(BM_LoadExampleScene)->Unit(benchmark::kMicrosecond);

// 1,000 instances of a six-object fish template (sprites, a light, particles); counters per instance.
void BM_Instance1000FromTemplate(benchmark::State& state) {
    pf::AssetLibrary library(kSourceDir / "tests" / "data" / "assets");
    const pf::TemplateRef fish = library.LoadTemplate("templates/fish/BenchFish.json");
    if (!fish) {
        state.SkipWithError("BenchFish template did not load");
        return;
    }
    pf::Engine engine;
    pf::SceneObject* pool = engine.CreateObject("Pool");
    std::vector<pf::SceneObject*> made;
    made.reserve(1000);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::g_allocations;
        for (int i = 0; i < 1000; ++i) made.push_back(engine.Instantiate(*fish, &pool->GetTransform()));
        allocations += bench::g_allocations - before;
        state.PauseTiming();
        for (pf::SceneObject* o : made) engine.DestroyNow(o);
        made.clear();
        engine.Frame(0.0f);  // frees what was torn down
        state.ResumeTiming();
    }
    state.counters["allocs/instance"] = static_cast<double>(allocations) / static_cast<double>(state.iterations()) / 1000.0;
    state.counters["instances"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Instance1000FromTemplate)->Unit(benchmark::kMillisecond);

// Parsing the template file itself, which the cache does once per run.
void BM_ParseTemplateFile(benchmark::State& state) {
    const long long before = bench::g_allocations;
    for (auto _ : state) {
        pf::AssetLibrary library(kSourceDir / "tests" / "data" / "assets");
        benchmark::DoNotOptimize(library.LoadTemplate("templates/fish/BenchFish.json"));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_ParseTemplateFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
