// One frame of the real game during a dive: the start-up scene and the "GamePlay" scene read from
// assets/ through the game's own asset library, headless (no GL), the draw list built every
// frame as the game builds it. The run starts the game, taps Start, holds the pointer down so the
// hook dives, lets the dive settle, then times single frames and reports the median microseconds
// per frame (of this thread's processor time) and the heap allocations per frame.
//
// The hook's line is made endless in memory so the dive never reaches the bottom while frames are
// timed. Other cases edit the scene the same way before it is loaded: a DiveCase names the edits,
// and EditBehaviour changes a behaviour's fields after the file's own values are set (e.g. a
// spawner's cap). Before timing, the dive goes on until the spawner has its cap of free fish out,
// so the frames timed are steady ones and not the pool filling up.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#define BENCH_REPLACE_OPERATOR_NEW
#include "Script/Fish/FishManager.h"
#include "Script/GameTypes.h"
#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "alloc_counter.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/io/asset_library.h"
#include "platform/base/log.h"
#include "platform/io/settings_store.h"
#include "platform/math/random.h"
#include "platform/render/draw_list.h"
#include "platform/ui/control_queries.h"

namespace {

using SceneEdit = std::function<void(pf::SceneDescription&)>;

// The node at a path of object names ("Hook", "Sea/Spawner") among the scene's roots; none when absent.
pf::TemplateNode* FindNode(pf::SceneDescription& scene, std::string_view path) {
    std::vector<pf::TemplateNode>* level = &scene.roots;
    pf::TemplateNode* at = nullptr;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        auto it = std::find_if(level->begin(), level->end(), [&](const pf::TemplateNode& n) { return n.name == name; });
        if (it == level->end()) return nullptr;
        at = &*it;
        level = &at->children;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

// Runs `edit` on the behaviour of type T (file type name `typeName`) of the object at `path`
// once the scene file's own fields are set. False when there is no such object or behaviour.
template <class T>
bool EditBehaviour(pf::SceneDescription& scene, std::string_view path, std::string_view typeName,
                   std::function<void(T&)> edit) {
    pf::TemplateNode* node = FindNode(scene, path);
    if (!node) return false;
    for (pf::BehaviourRecipe& recipe : node->behaviours) {
        if (recipe.typeName != typeName) continue;
        recipe.configure = [fileFields = recipe.configure, edit](pf::Behaviour& b, const pf::InstanceContext& ctx) {
            if (fileFields) fileFields(b, ctx);
            edit(static_cast<T&>(b));
        };
        return true;
    }
    return false;
}

// What a case changes in the GamePlay scene beyond the endless line.
struct DiveCase {
    SceneEdit editGameplay;
};

// The game, headless, from the start-up scene to a dive under a held pointer.
class DiveGame {
public:
    explicit DiveGame(const DiveCase& diveCase)
        : dataDir_(std::filesystem::temp_directory_path() / ("deepline-frame-bench-" + std::to_string(::getpid()))),
          store_(dataDir_),
          library_(DEEPLINE_BENCH_ASSETS_DIR) {
        std::filesystem::remove_all(dataDir_);
        if (!store_.Open()) error_ = store_.Error();
        pf::SettingsStore::SetCurrent(&store_);
        pf::AssetLibrary::SetCurrent(&library_);
        pf::GlobalRandom().Seed(pf::Random::kDefaultSeed);
        engine_ = std::make_unique<pf::Engine>();
        engine_->SetSceneSource([this, edit = diveCase.editGameplay](const std::string& name) {
            std::shared_ptr<const pf::SceneDescription> loaded = library_.LoadScene(name);
            if (!loaded || name != "GamePlay") return loaded;
            auto edited = std::make_shared<pf::SceneDescription>(*loaded);
            if (!EditBehaviour<deepline::HookData>(*edited, "Hook", "HookData",
                                                   [](deepline::HookData& d) { d.lineLength = -1.0f; }))
                error_ = "the GamePlay scene has no Hook with HookData";
            if (edit) edit(*edited);
            return std::shared_ptr<const pf::SceneDescription>(edited);
        });
        headless_.Attach(*engine_);
        engine_->System<pf::DrawListBuilder>();
        deepline::RegisterGameTypes();
        pf::RunStartupCalls();
    }
    ~DiveGame() {
        engine_.reset();
        pf::SettingsStore::SetCurrent(nullptr);
        pf::AssetLibrary::SetCurrent(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Starts the game and dives; false (with Error()) when the game did not get there.
    bool StartDive() {
        if (!error_.empty()) return false;
        if (!engine_->LoadSceneNow("Boot")) return Fail("the start-up scene cannot be loaded");
        Run(0.5);
        const std::optional<pf::Vec2> start = pf::FindButtonScreenCenter("Start");
        if (!start) return Fail("no Start button on the main menu");
        pf::PointerInput& input = engine_->System<pf::PointerInput>();
        headless_.BeginFrame(*engine_);
        input.SetMousePosition(*start);
        input.SetMouseButton(0, true);
        input.SetMouseButton(0, false);
        engine_->Frame(kFrame);
        Run(1.0);
        headless_.BeginFrame(*engine_);
        input.SetMousePosition(pf::Vec2(360.0f, static_cast<float>(pf::HeadlessBackend::kScreenHeight) - 900.0f));
        input.SetMouseButton(0, true);
        engine_->Frame(kFrame);
        Run(3.0);  // the dive settles: panels, tweens and pools made on the way down are in place
        if (!Diving()) return Fail("the hook is not diving after the pointer went down");
        return FillToCap() && error_.empty();
    }

    // One frame as the game runs it headless.
    void Frame() {
        headless_.BeginFrame(*engine_);
        engine_->Frame(kFrame);
    }
    // The hook is searched for once: a scene search every frame of a long fill costs more than the frame.
    bool Diving() {
        if (!hook_.Get()) hook_ = engine_->FindObjectOfType<deepline::HookController>();
        const deepline::HookController* hook = hook_.Get();
        return hook && hook->CurrentState() == deepline::HookController::HookState::Diving;
    }
    const pf::DrawList& List() { return engine_->System<pf::DrawListBuilder>().List(); }
    const std::string& Error() const { return error_; }

private:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Runs the dive until the spawner has as many free fish out as its cap allows, then a second
    // more so fish made on the way are settled; false when the cap is not reached in time.
    bool FillToCap() {
        const deepline::FishManager* spawner = deepline::FishManager::Instance();
        if (!spawner) return Fail("the GamePlay scene has no FishManager");
        const size_t cap = static_cast<size_t>(std::max(0, spawner->CurrentMaxActiveFishCount()));
        constexpr int kMaxFrames = 60 * 60 * 10;
        for (int i = 0; spawner->ActiveFishes().size() < cap; ++i) {
            if (i == kMaxFrames || !Diving())
                return Fail("the spawner has " + std::to_string(spawner->ActiveFishes().size()) + " of its " +
                            std::to_string(cap) + " fish out after " + std::to_string(i) + " frames, short of its cap" +
                            (Diving() ? "" : " (the dive ended)") + ", spawn interval " +
                            std::to_string(spawner->SpawnInterval()) + " s");
            KeepSpawnRate();
            Frame();
        }
        Run(1.0);
        return true;
    }
    // A dive that never ends piles up the spawn slow-downs of the fish it hooks, which a real dive
    // drops at its arrival: they are dropped between frames, so the spawner keeps its cap.
public:
    static void KeepSpawnRate() {
        if (deepline::FishManager* spawner = deepline::FishManager::Instance()) spawner->ClearAllSpawnMultipliers();
    }
    void Run(double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) Frame();
    }
    bool Fail(std::string why) {
        error_ = std::move(why);
        return false;
    }

    std::filesystem::path dataDir_;
    pf::SettingsStore store_;
    pf::AssetLibrary library_;
    pf::HeadlessBackend headless_;
    std::unique_ptr<pf::Engine> engine_;
    pf::Handle<deepline::HookController> hook_;
    std::string error_;
};

// The log as a headless run at the default level keeps it: warnings and errors only, so the
// info lines a frame logs cost what they cost the game, nothing more.
struct WarningsKept : pf::LogSink {
    WarningsKept() { pf::AddLogSink(this); }
    ~WarningsKept() override { pf::RemoveLogSink(this); }
    void Write(pf::LogLevel level, std::string_view message) override {
        if (level >= pf::LogLevel::Warning) lines.emplace_back(message);
    }
    std::vector<std::string> lines;
};

// This thread's processor time: on a machine busy with other work a frame's wall time says more
// about the neighbours than about the frame.
double ThreadMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void RunDive(benchmark::State& state, const DiveCase& diveCase) {
    WarningsKept warnings;
    DiveGame game(diveCase);
    if (!game.StartDive()) {
        std::string why = game.Error();
        for (const std::string& line : warnings.lines) why += "; log: " + line;
        state.SkipWithError(why.c_str());
        return;
    }
    std::vector<double> micros;
    micros.reserve(1 << 20);
    long long allocations = 0;
    long long framesAllocating = 0;
    long long framesMaking = 0;  // frames that made objects (a pick-up refilled, the pool grown)
    long long allocationsNotMaking = 0;
    for (auto _ : state) {
        DiveGame::KeepSpawnRate();
        const long long before = bench::g_allocations;
        const uint64_t madeBefore = pf::Registry().AddedCount();
        const double start = ThreadMicros();
        game.Frame();
        const double end = ThreadMicros();
        const long long allocated = bench::g_allocations - before;
        allocations += allocated;
        if (allocated != 0) ++framesAllocating;
        if (pf::Registry().AddedCount() != madeBefore) ++framesMaking;
        else allocationsNotMaking += allocated;
        if (micros.size() < micros.capacity()) micros.push_back(end - start);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    // Making an object allocates; the shares show how rare that is, and that nothing else does.
    state.counters["allocating_frames"] = static_cast<double>(framesAllocating) / frames;
    state.counters["making_frames"] = static_cast<double>(framesMaking) / frames;
    state.counters["allocs_not_making"] = static_cast<double>(allocationsNotMaking);
    if (!game.Diving()) state.SkipWithError("the dive ended while frames were timed");
    std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(micros.size() / 2), micros.end());
    state.counters["median_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
    if (const deepline::FishManager* spawner = deepline::FishManager::Instance())
        state.counters["fish"] = static_cast<double>(spawner->ActiveFishes().size());
    state.counters["worldItems"] = static_cast<double>(game.List().worldOrder.size());
    state.counters["uiItems"] = static_cast<double>(game.List().uiOrder.size());
    state.counters["particles"] = static_cast<double>(game.List().particles.size());
}

// The spawner held at a cap of `cap` free fish at every depth. It spawns one fish a frame (its interval's
// floor) from pools sized for the cap, and its recycling bound is moved far to the left, so fish
// stay out long enough for the cap to be reached and kept while frames are timed.
DiveCase HeldAtCap(int32_t cap) {
    return DiveCase{[cap](pf::SceneDescription& scene) {
        EditBehaviour<deepline::FishManager>(scene, "FishManager", "FishManager", [cap](deepline::FishManager& m) {
            const int32_t templates = std::max<int32_t>(1, static_cast<int32_t>(m.fishTemplates.size()));
            m.maxActiveFishCount = cap;
            m.depthCaps.clear();
            m.defaultPoolSize = std::max(m.defaultPoolSize, cap / templates + 1);
            m.spawnInterval = deepline::FishManager::c_MinSpawnInterval;
            m.recycleLeftBound = -1.0e6f;
        });
    }};
}

// Each case times a fixed count of frames, so the fill to the cap is done once.
// The GamePlay scene as it stands in assets/, held at its cap of 50: left to itself the spawner
// lets fish swim off faster than it sends new ones, and a frame with 9 fish says little.
void BM_DiveFrame(benchmark::State& state) { RunDive(state, HeldAtCap(50)); }
BENCHMARK(BM_DiveFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_DiveFrameRaisedCap(benchmark::State& state) {
    RunDive(state, HeldAtCap(static_cast<int32_t>(state.range(0))));
}
BENCHMARK(BM_DiveFrameRaisedCap)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
