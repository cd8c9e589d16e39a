#include "app/game_app.h"

#include <cstdio>
#include <memory>

#include "app/options.h"
#include "app/paths.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/engine.h"
#include "platform/io/log.h"
#include "platform/io/settings_store.h"
#include "platform/math/random.h"
#include "platform/render/draw_list.h"
#include "platform/render/text.h"
#ifdef DEEPLINE_HAS_DESKTOP
#include "platform/backend/desktop/desktop_backend.h"
#endif

namespace app {

namespace {

// The scene the game starts in; it holds the objects that live for the whole run.
constexpr const char* kStartScene = "Boot";

int RunLoop(pf::Engine& engine, pf::Backend& backend, const Options& options) {
    while (backend.Running() && !engine.QuitRequested()) {
        if (options.maxSeconds && engine.Clock().unscaledTime >= *options.maxSeconds) break;
        const float dt = backend.BeginFrame(engine);
        engine.Frame(dt);
        backend.EndFrame(engine);
    }
    return kExitOk;
}

}  // namespace

int RunGame(int argc, const char* const* argv) {
    std::string error;
    std::optional<Options> parsed = ParseOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "deepline: %s\n", error.c_str());
        return kExitBadArguments;
    }
    const Options& options = *parsed;
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return kExitOk;
    }

    pf::ConsoleLogSink console(options.logLevel);
    pf::AddLogSink(&console);
    std::unique_ptr<pf::FileLogSink> logFile;
    if (!options.logFile.empty()) {
        logFile = std::make_unique<pf::FileLogSink>(options.logFile);
        if (!logFile->Ok()) {
            std::fprintf(stderr, "deepline: --log-file: cannot write '%s'\n", options.logFile.c_str());
            pf::RemoveLogSink(&console);
            return kExitBadArguments;
        }
        pf::AddLogSink(logFile.get());
    }
    struct SinkGuard {
        pf::LogSink* a;
        pf::LogSink* b;
        ~SinkGuard() {
            pf::RemoveLogSink(a);
            if (b) pf::RemoveLogSink(b);
        }
    } sinkGuard{&console, logFile.get()};

    pf::SettingsStore store(options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir));
    if (!store.Open()) {
        std::fprintf(stderr, "deepline: --data-dir: %s\n", store.Error().c_str());
        return kExitBadArguments;
    }
    pf::SettingsStore::SetCurrent(&store);
    struct StoreGuard {
        ~StoreGuard() { pf::SettingsStore::SetCurrent(nullptr); }
    } storeGuard;

    pf::GlobalRandom().Seed(options.seedGiven ? options.seed : pf::Random::kDefaultSeed);

    pf::Engine engine;
    // The font is built beside the binary; without it texts are laid out on an estimate and not drawn.
    if (!pf::LoadDefaultFont(pf::BuiltFontPath(BinaryDir(argv[0]).string()), error)) pf::LogWarning(error);
    pf::HeadlessBackend headless;
    pf::Backend* backend = &headless;
#ifdef DEEPLINE_HAS_DESKTOP
    pf::DesktopBackend desktop;
#endif
    if (options.headless) {
        headless.Attach(engine);
    } else {
#ifdef DEEPLINE_HAS_DESKTOP
        pf::DesktopOptions window;
        window.windowWidth = options.windowWidth;
        window.windowHeight = options.windowHeight;
        window.assetsDir = (options.assetsDir.empty() ? DefaultAssetsDir(argv[0]) : std::filesystem::path(options.assetsDir)).string();
        window.screenshotFile = options.screenshotFile;
        window.screenshotAt = options.screenshotAt.value_or(0.0);
        if (!desktop.Open(engine, window, error)) {
            std::fprintf(stderr, "deepline: %s (try --headless)\n", error.c_str());
            return kExitBadArguments;
        }
        backend = &desktop;
#else
        std::fprintf(stderr, "deepline: built without a window; running headless\n");
        headless.Attach(engine);
#endif
    }
    engine.System<pf::DrawListBuilder>();

    pf::RunStartupCalls();
    engine.LoadSceneNow(kStartScene);
    int code = RunLoop(engine, *backend, options);
#ifdef DEEPLINE_HAS_DESKTOP
    if (!desktop.Error().empty()) {
        std::fprintf(stderr, "deepline: %s\n", desktop.Error().c_str());
        code = kExitBadArguments;
    }
#endif
    store.Flush();
    return code;
}

}  // namespace app
