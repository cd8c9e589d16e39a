// Drawing costs: building the draw list for 500 sprites and 20 texts, turning it into triangles,
// and (with a display, e.g. under xvfb-run) whole frames in a 540x960 window: of the demo scene
// (assets/scenes/Demo.json), and of the gameplay scene with 50 fish of every kind held in view.
// Each benchmark also reports heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#define BENCH_REPLACE_OPERATOR_NEW
#include "alloc_counter.h"
#include "Script/Fish/FishManager.h"
#include "Script/GameTypes.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "app/demo_clicks.h"
#include "platform/core/engine.h"
#include "platform/io/asset_library.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/gl/geometry.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/light2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_rect.h"
#include "platform/ui/text_label.h"
#ifdef DEEPLINE_HAS_DESKTOP
#include "platform/backend/desktop/desktop_backend.h"
#endif

namespace {

const char* const kTexts[] = {"光照范围 正常", "钓竿面板", "Gold: 35", "探照灯面板", "结算面板 继续"};

// A sea of 500 sprites (fish, bubbles, rocks) under a camera, two lights and a canvas of 20 texts.
void BuildScene(pf::Engine& engine, int sprites, int texts) {
    engine.Display().screenWidth = 540;
    engine.Display().screenHeight = 960;
    pf::SceneObject* camera = engine.CreateObject("Main Camera");
    camera->GetTransform().SetPosition(pf::Vec3(0, 0, -10));
    camera->AddBehaviour<pf::Camera>();
    const pf::Shape shapes[] = {pf::Shape::Fish, pf::Shape::Ellipse, pf::Shape::RoundedRect, pf::Shape::Ring};
    for (int i = 0; i < sprites; ++i) {
        pf::SceneObject* o = engine.CreateObject("Sprite");
        o->GetTransform().SetPosition(pf::Vec3(std::sin(static_cast<float>(i) * 0.7f) * 2.5f, std::cos(static_cast<float>(i) * 1.3f) * 4.5f, 0));
        auto* s = o->AddBehaviour<pf::SpriteRenderer>();
        s->shape = shapes[i % 4];
        s->size = pf::Vec2(0.6f, 0.4f);
        s->sortingOrder = i % 7;
        s->cornerRadius = 0.1f;
    }
    auto* global = engine.CreateObject("Global Light")->AddBehaviour<pf::Light2D>();
    global->lightType = pf::LightType::Global;
    global->intensity = 0.3f;
    engine.CreateObject("Spot")->AddBehaviour<pf::Light2D>()->outerRadius = 3.0f;
    pf::SceneObject* canvas = engine.CreateObject("Canvas");
    canvas->AddBehaviour<pf::UiCanvas>();
    for (int i = 0; i < texts; ++i) {
        pf::SceneObject* o = engine.CreateObject("Text", &canvas->GetTransform());
        auto* rect = o->AddBehaviour<pf::LayoutRect>();
        rect->anchoredPosition = pf::Vec2(0, 600 - i * 60);
        rect->sizeDelta = pf::Vec2(600, 56);
        o->AddBehaviour<pf::TextLabel>()->text = kTexts[i % 5];
    }
}

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_iteration"] =
        benchmark::Counter(static_cast<double>(bench::g_allocations - before) / static_cast<double>(state.iterations()));
}

void LoadFont() {
    static const bool loaded = [] {
        std::string error;
        pf::DefaultSpriteAtlas().Load(pf::BuiltAtlasPath(DEEPLINE_BENCH_BIN_DIR), error);
        return pf::LoadDefaultFont(pf::BuiltFontPath(DEEPLINE_BENCH_BIN_DIR), error);
    }();
    (void)loaded;
}

void BM_BuildDrawList500Sprites20Texts(benchmark::State& state) {
    pf::Engine engine;
    BuildScene(engine, 500, 20);
    pf::DrawListBuilder& builder = engine.System<pf::DrawListBuilder>();
    engine.Frame(1.0f / 60.0f);
    const long long before = bench::g_allocations;
    for (auto _ : state) {
        builder.Draw();
        benchmark::DoNotOptimize(builder.List().worldOrder.data());
    }
    ReportAllocations(state, before);
    state.counters["worldItems"] = static_cast<double>(builder.List().worldOrder.size());
    state.counters["uiItems"] = static_cast<double>(builder.List().uiOrder.size());
}
BENCHMARK(BM_BuildDrawList500Sprites20Texts);

// The renderer's share on the CPU: triangles for the world and the UI, with text layout.
void BM_TrianglesFor500Sprites20Texts(benchmark::State& state) {
    LoadFont();
    pf::Engine engine;
    BuildScene(engine, 500, 20);
    engine.Frame(1.0f / 60.0f);
    const pf::DrawList& list = engine.System<pf::DrawListBuilder>().List();
    pf::gl::Geometry world;
    pf::gl::Geometry ui;
    pf::GlyphAtlas atlas;
    world.BuildWorld(list);
    ui.BuildUi(list, atlas);
    const long long before = bench::g_allocations;
    for (auto _ : state) {
        world.BuildWorld(list);
        ui.BuildUi(list, atlas);
        benchmark::DoNotOptimize(ui.Vertices().data());
    }
    ReportAllocations(state, before);
    state.counters["vertices"] = static_cast<double>(world.Vertices().size() + ui.Vertices().size());
}
BENCHMARK(BM_TrianglesFor500Sprites20Texts);

#ifdef DEEPLINE_HAS_DESKTOP
// Opens the 540x960 window without vertical sync, or marks the benchmark skipped and says why.
bool OpenWindow(benchmark::State& state, pf::Engine& engine, pf::DesktopBackend& desktop) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return false;
    }
    LoadFont();
    pf::DesktopOptions options;
    std::string error;
    if (!desktop.Open(engine, options, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    engine.Display().vSyncCount = 0;
    return true;
}

// Whole frames (engine, draw list, GL drawing, buffer swap) in a 540x960 window without vertical
// sync. Needs a display: run under xvfb-run for software GL. Reports frames per second.
void BM_DemoFramesAt540x960(benchmark::State& state) {
    pf::Engine engine;
    pf::DesktopBackend desktop;
    if (!OpenWindow(state, engine, desktop)) return;
    app::RegisterDemoTypes();
    pf::AssetLibrary assets(DEEPLINE_BENCH_ASSETS_DIR);
    assets.AttachTo(engine);
    if (!engine.LoadSceneNow("Demo")) {
        state.SkipWithError("the demo scene cannot be loaded");
        return;
    }
    for (auto _ : state) {
        const float dt = desktop.BeginFrame(engine);
        engine.Frame(dt);
        desktop.EndFrame(engine);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DemoFramesAt540x960)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// Whole frames of the gameplay scene with 50 fish, the spawner's kinds in turn, held in a grid
// around the camera so every frame draws all of them (they would swim off screen otherwise).
void BM_DiveFramesWith50FishAt540x960(benchmark::State& state) {
    const float depth = static_cast<float>(state.range(0));
    pf::Engine engine;
    pf::DesktopBackend desktop;
    if (!OpenWindow(state, engine, desktop)) return;
    deepline::RegisterGameTypes();
    pf::AssetLibrary assets(DEEPLINE_BENCH_ASSETS_DIR);
    assets.AttachTo(engine);
    deepline::FishManager* manager = engine.LoadSceneNow("GamePlay") ? deepline::FishManager::Instance() : nullptr;
    pf::Camera* camera = engine.FindObjectOfType<pf::Camera>();
    if (!manager || manager->fishTemplates.empty() || !camera) {
        state.SkipWithError("the gameplay scene, its spawner or its camera cannot be loaded");
        return;
    }
    manager->SetGameplayActive(false);
    constexpr int kFish = 50;
    std::vector<pf::Transform*> fish;
    for (int i = 0; i < kFish; ++i) {
        const pf::TemplateRef& tmpl = manager->fishTemplates[static_cast<size_t>(i) % manager->fishTemplates.size()];
        if (pf::SceneObject* o = tmpl ? engine.Instantiate(*tmpl) : nullptr) fish.push_back(&o->GetTransform());
    }
    deepline::HookController* hookController = engine.FindObjectOfType<deepline::HookController>();
    pf::Transform* hook = hookController ? hookController->HookPoint() : nullptr;
    const pf::Vec3 hookStart = hook ? hook->Position() : pf::Vec3(0.0f);
    const auto hold = [&] {
        if (hook) hook->SetPosition(hookStart - pf::Vec3(0.0f, depth, 0.0f));
        const pf::Vec3 centre = camera->GetTransform().Position();
        for (size_t i = 0; i < fish.size(); ++i)
            fish[i]->SetPosition(centre + pf::Vec3(-2.2f + 1.1f * static_cast<float>(i % 5), -4.0f + 0.8f * static_cast<float>(i / 5), 0.0f));
    };
    for (auto _ : state) {
        hold();
        const float dt = desktop.BeginFrame(engine);
        engine.Frame(dt);
        desktop.EndFrame(engine);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // What the last frame drew: draw calls, vertices and pixels covered as a multiple of the screen.
    const pf::gl::FrameStats& drawn = desktop.LastFrameStats();
    state.counters["draw_calls"] = drawn.drawCalls;
    state.counters["vertices"] = static_cast<double>(drawn.vertices);
    state.counters["overdraw"] = drawn.overdraw;
}
BENCHMARK(BM_DiveFramesWith50FishAt540x960)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();
#endif

}  // namespace

BENCHMARK_MAIN();
