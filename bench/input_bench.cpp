// Cost of a script's touches played through the pointer state and the UI's pointer dispatch:
// N fingers go down one a frame, stay down, then lift one a frame. Every frame reports each finger
// that is down, so a run is N x N touch-frames; what must not grow with N is the cost of one, so
// items_per_second (touch-frames) stays flat from 1,000 fingers to 4,000. Finding a finger or its
// press by a scan made it fall with N.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/io/input_script.h"
#include "platform/io/input_script_player.h"
#include "platform/ui/ui_system.h"

namespace {

pf::InputScript ManyTouches(int fingers) {
    std::string text;
    const double frame = 1.0 / 60.0;
    for (int i = 0; i < fingers; ++i)
        text += "at " + std::to_string(i * frame) + " touch-down " + std::to_string(i) + " 100 200\n";
    for (int i = 0; i < fingers; ++i)
        text += "at " + std::to_string((fingers + i) * frame) + " touch-up " + std::to_string(i) + "\n";
    std::vector<std::string> errors;
    return *pf::ParseInputScript(text, "touches.txt", errors);
}

void BM_ScriptedTouchFrames(benchmark::State& state) {
    const int fingers = static_cast<int>(state.range(0));
    const pf::InputScript script = ManyTouches(fingers);
    for (auto _ : state) {
        pf::Engine engine;
        engine.System<pf::UiSystem>();
        pf::PointerInput& input = engine.System<pf::PointerInput>();
        pf::InputScriptPlayer player(script, {});
        for (int frame = 0; frame <= 2 * fingers + 1; ++frame) {
            input.BeginFrame();
            player.Advance(frame / 60.0, input, 1280);
            engine.Frame(1.0f / 60.0f);
        }
        benchmark::DoNotOptimize(input.TouchCount());
    }
    state.SetItemsProcessed(state.iterations() * fingers * fingers);  // items: touch-frames
}
BENCHMARK(BM_ScriptedTouchFrames)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
