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
    pf::HeadlessBackend headless;
    headless.Attach(engine);
    pf::Backend& backend = headless;

    pf::RunStartupCalls();
    engine.LoadSceneNow(kStartScene);
    const int code = RunLoop(engine, backend, options);
    store.Flush();
    return code;
}

}  // namespace app
