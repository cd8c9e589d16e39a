#include "app/game_app.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "app/autoplay.h"
#include "app/skilled_bot.h"
#include "app/options.h"
#include "app/paths.h"
#include "app/run_log.h"
#include "app/run_recording.h"
#include "app/run_sounds.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/io/asset_library.h"
#include "platform/base/log.h"
#include "platform/io/input_recorder.h"
#include "platform/base/quit_signals.h"
#include "platform/io/input_script_player.h"
#include "platform/io/recording_offer.h"
#include "platform/io/recording_player.h"
#include "platform/io/settings_store.h"
#include "platform/math/random.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/text.h"
#include "platform/ui/control_queries.h"
#ifdef DEEPLINE_HAS_DESKTOP
#include "platform/backend/desktop/desktop_backend.h"
#endif
#ifdef DEEPLINE_HAS_WEB
#include "platform/backend/web/file_download.h"
#include "platform/backend/web/web_backend.h"
#endif
#ifdef DEEPLINE_HAS_DESKTOP
#include "platform/io/window_place.h"
#endif

namespace app {

namespace {

// The scene the game starts in; it holds the objects that live for the whole run.
constexpr const char* kStartScene = "Boot";

// DEEPLINE_START_SCENE names another scene to start in (e.g. Demo, the drawing demo).
std::string StartScene() {
    const char* chosen = std::getenv("DEEPLINE_START_SCENE");
    return chosen && *chosen ? chosen : kStartScene;
}

void Complain(const std::string& message) { std::fprintf(stderr, "deepline: %s\n", message.c_str()); }

// Removes the console's log sink when the run ends, however it ends.
struct SinkGuard {
    pf::LogSink* sink;
    ~SinkGuard() { pf::RemoveLogSink(sink); }
};

// The backends a run may use; the chosen one is returned by ChooseBackend.
struct Backends {
    pf::HeadlessBackend headless;
#ifdef DEEPLINE_HAS_DESKTOP
    pf::DesktopBackend desktop;
#endif
#ifdef DEEPLINE_HAS_WEB
    pf::WebBackend web;
#endif
};

// Where a run's input comes from besides the backend, and where it is recorded.
struct RunInput {
    pf::InputScriptPlayer* script = nullptr;
    RoundPlayer* autoplay = nullptr;
    pf::RecordingPlayer* replay = nullptr;
    pf::InputRecorder* recorder = nullptr;
    const GameWiring* game = nullptr;

    // The backend's reports of the window or page and of keys: noted when recording, ignored when
    // a replay stands in for them.
    void Away(bool away) const {
        if (replay) return;
        if (recorder) recorder->NoteAway(away);
        if (game->away) game->away(away);
    }
    void PauseKey() const {
        if (replay) return;
        if (recorder) recorder->NoteKey(pf::kEscapeKey);
        if (game->pauseKey) game->pauseKey();
    }
};

// Headless when asked for (or when built without a window), else the desktop window or the page.
// A replay's screen size opens the window at it and holds the page's drawing buffer at it.
pf::Backend* ChooseBackend(const Options& options, const char* argv0, pf::Engine& engine, Backends& backends,
                           const RunInput& input, std::string& error) {
    const pf::RecordingHeader* replayed = input.replay ? &input.replay->Played().header : nullptr;
    if (!options.headless) {
#if defined(DEEPLINE_HAS_WEB)
        (void)argv0;
        pf::WebOptions page;
        if (replayed) page.heldSize = {replayed->screenWidth, replayed->screenHeight};
        if (!backends.web.Open(engine, page, error)) return nullptr;
        backends.web.SetPauseHandler([&input](bool away) { input.Away(away); });
        return &backends.web;
#elif defined(DEEPLINE_HAS_DESKTOP)
        pf::DesktopOptions window;
        window.windowWidth = replayed ? replayed->screenWidth : options.windowWidth;
        window.windowHeight = replayed ? replayed->screenHeight : options.windowHeight;
        window.screenshotFile = options.screenshotFile;
        window.screenshotAt = options.screenshotAt.value_or(0.0);
        window.iconFile = (BinaryDir(argv0) / "icons" / "icon-192.png").string();
        if (const pf::SettingsStore* store = pf::SettingsStore::Current(); store && !options.windowGiven && !replayed)
            window.place = pf::LoadWindowPlace(*store);
        if (!backends.desktop.Open(engine, window, error)) {
            error += " (try --headless)";
            return nullptr;
        }
        backends.desktop.SetPauseHandler([&input](bool away) { input.Away(away); });
        backends.desktop.SetPauseKeyHandler([&input] { input.PauseKey(); });
        return &backends.desktop;
#else
        (void)argv0;
        (void)error;
        (void)input;
        Complain("built without a window; running headless");
#endif
    }
    backends.headless.Attach(engine);
    return &backends.headless;
}

// One frame; false when the backend has closed, the game quits, the time is up, the replay is
// over or the script or autoplay ends the run (code then says how it ended).
bool StepFrame(pf::Engine& engine, pf::Backend& backend, std::optional<double> endAt, const RunInput& input, int& code) {
    if (!backend.Running() || engine.QuitRequested() || pf::QuitSignal() != 0) return false;
    if (endAt && engine.Clock().unscaledTime >= *endAt) return false;
    if (input.replay && input.replay->Done()) return false;
    float dt = backend.BeginFrame(engine);
    // A replay gives the frame its recorded length, screen and input in place of the backend's.
    if (input.replay) dt = input.replay->BeginFrame(engine.Display(), engine.System<pf::PointerInput>());
    if (input.script) {
        // Scripted input goes on top of what the backend polled, before the frame sees it.
        const auto status = input.script->Advance(engine.Clock().unscaledTime, engine.System<pf::PointerInput>(),
                                                  engine.Display().screenHeight);
        if (status == pf::InputScriptPlayer::Status::Failed) code = kExitScriptFailed;
        if (status != pf::InputScriptPlayer::Status::Running) return false;
    }
    if (input.autoplay) {
        const pf::DisplaySettings& screen = engine.Display();
        const auto status =
            input.autoplay->Advance(engine.Clock().unscaledTime, engine.System<pf::PointerInput>(),
                                    pf::Vec2(static_cast<float>(screen.screenWidth), static_cast<float>(screen.screenHeight)));
        if (status == RoundPlayer::Status::Failed) code = kExitScriptFailed;
        if (status != RoundPlayer::Status::Running) return false;
    }
    engine.Frame(dt);
    if (input.recorder) input.recorder->EndFrame(dt, engine.Display().screenWidth, engine.Display().screenHeight);
    backend.EndFrame(engine);
    return true;
}

}  // namespace

int RunGame(int argc, const char* const* argv, const GameWiring& game) {
    std::string error;
    std::optional<Options> parsed = ParseOptions(argc, argv, error);
    if (!parsed) {
        Complain(error);
        return kExitBadArguments;
    }
    const Options& options = *parsed;
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return kExitOk;
    }

    // --- files named on the command line, all checked before the run starts ---
    std::unique_ptr<pf::InputScriptPlayer> script;
    if (!options.scriptFile.empty()) {
        std::vector<std::string> errors;
        std::optional<pf::InputScript> parsedScript = pf::LoadInputScriptFile(options.scriptFile, errors);
        if (!parsedScript) {
            for (const std::string& e : errors) Complain("--script: " + e);
            return kExitBadArguments;
        }
        script = std::make_unique<pf::InputScriptPlayer>(std::move(*parsedScript),
                                                    pf::InputScriptControls{&pf::FindButtonScreenCenter, &pf::ReadControlText});
    }
    std::unique_ptr<pf::RecordingPlayer> replay;
    if (!options.replayFile.empty()) {
        std::optional<pf::Recording> recording = LoadReplay(options.replayFile, error);
        if (!recording) {
            Complain("--replay: " + error);
            return kExitBadArguments;
        }
        replay = std::make_unique<pf::RecordingPlayer>(std::move(*recording),
                                                       pf::RecordingControls{[&game](std::string_view key) {
                                                                                 if (key == pf::kEscapeKey && game.pauseKey)
                                                                                     game.pauseKey();
                                                                             },
                                                                             game.away});
    }
    const std::filesystem::path assets =
        options.assetsDir.empty() ? DefaultAssetsDir(argv[0]) : std::filesystem::path(options.assetsDir);
    if (std::error_code ec; !std::filesystem::is_directory(assets, ec)) {
        Complain("--assets: '" + assets.string() + "' is not a folder");
        return kExitBadArguments;
    }

    pf::ConsoleLogSink console(options.logLevel);
    pf::AddLogSink(&console);
    SinkGuard sinkGuard{&console};
    RunLog runLog(options.logFile);

    // The data folder is locked and the store read before the log file opens (see RunLog). A
    // replay starts from the settings the recorded run found and touches no folder.
    std::optional<std::filesystem::path> dataDir = std::filesystem::path(options.dataDir);
    if (!replay && options.dataDir.empty()) dataDir = DefaultDataDir(error);
    if (!dataDir) {
        Complain(error);
        return kExitBadArguments;
    }
    pf::SettingsStore store(*dataDir);
    if (replay) {
        store.OpenInMemory(replay->Played().header.settings);
    } else if (const std::optional<std::string> clash = runLog.ClashWith(store.OwnFiles())) {
        Complain("--log-file: " + *clash);
        return kExitBadArguments;
    } else if (!store.Open()) {
        Complain("--data-dir: " + store.Error());
        return kExitBadArguments;
    }
    if (!runLog.Open(error)) {
        Complain("--log-file: " + error);
        return kExitBadArguments;
    }
    pf::SettingsStore::SetCurrent(&store);
    pf::AssetLibrary library(assets);
    pf::AssetLibrary::SetCurrent(&library);
    struct CurrentGuard {
        ~CurrentGuard() {
            pf::SettingsStore::SetCurrent(nullptr);
            pf::AssetLibrary::SetCurrent(nullptr);
        }
    } currentGuard;

    if (game.language) {
        const auto env = [](const char* name) { return std::string(std::getenv(name) ? std::getenv(name) : ""); };
        const std::string refused = game.language(options.language, {env("LC_ALL"), env("LC_MESSAGES"), env("LANG")});
        if (!refused.empty()) {
            Complain("--lang: " + refused);
            return kExitBadArguments;
        }
    }

    if (replay) {
        if (const std::optional<std::string> mismatch = ReplayMismatch(replay->Played(), library)) {
            Complain("--replay: " + *mismatch);
            return kExitBadArguments;
        }
    }
    const uint64_t seed = replay ? replay->Played().header.seed : options.seedGiven ? options.seed : pf::Random::kDefaultSeed;
    pf::GlobalRandom().Seed(seed);

    pf::Engine engine;
    library.AttachTo(engine);
    // The font is built beside the binary; without it texts are laid out on an estimate and not drawn.
    if (!pf::LoadDefaultFont(pf::BuiltFontPath(BinaryDir(argv[0]).string()), error)) pf::LogWarning(error);
    // So is the sprite atlas; a headless run draws nothing and does not read it.
    if (!options.headless && !pf::DefaultSpriteAtlas().Load(pf::BuiltAtlasPath(BinaryDir(argv[0]).string()), error))
        pf::LogWarning(error);

    RunInput input;
    input.replay = replay.get();
    input.game = &game;
    pf::CatchQuitSignals();
    Backends backends;
    pf::Backend* backend = ChooseBackend(options, argv[0], engine, backends, input, error);
    if (!backend) {
        Complain(error);
        return kExitBadArguments;
    }
    pf::InputRecorder recorder;
    if (!options.recordFile.empty()) {
        // Writing the recording must never overwrite what the run keeps or reads.
        std::vector<std::filesystem::path> kept = store.OwnFiles();
        for (const std::string& file : {options.logFile, options.scriptFile})
            if (!file.empty()) kept.emplace_back(file);
        for (const std::filesystem::path& own : kept)
            if (SameFile(options.recordFile, own)) {
                Complain("--record: '" + options.recordFile + "' is " + own.string() +
                         ", which this run keeps or reads; record somewhere else");
                return kExitBadArguments;
            }
        const pf::DisplaySettings& screen = engine.Display();
        const pf::RecordingHeader header{kGameVersion, seed, screen.screenWidth, screen.screenHeight, store.All()};
        if (!recorder.Open(options.recordFile, header, &library, error)) {
            Complain("--record: " + error);
            return kExitBadArguments;
        }
        input.recorder = &recorder;
    }
    if (input.recorder) engine.System<pf::PointerInput>().SetTap(input.recorder);
    if (input.replay) engine.System<pf::PointerInput>().SetTap(input.replay);
    if (replay) {
        // The start scene is laid out on the recorded screen too.
        engine.Display().screenWidth = replay->Played().header.screenWidth;
        engine.Display().screenHeight = replay->Played().header.screenHeight;
    }
#ifdef DEEPLINE_HAS_WEB
    // In the browser the pause panel's "Save replay" hands the recording over as a download.
    if (input.recorder && backend == &backends.web)
        pf::SetRecordingOffer([&recorder] { pf::OfferDownload("deepline-replay.txt", recorder.Snapshot()); });
#endif
    engine.System<pf::DrawListBuilder>();
    const RunSounds sounds(backend == &backends.headless, BinaryDir(argv[0]) / "sounds");

    pf::RunStartupCalls();
    const std::string startScene = StartScene();
    if (!engine.LoadSceneNow(startScene)) {
        Complain("cannot start: scenes/" + startScene + ".json in '" + assets.string() +
                 "' could not be loaded (the log says why)");
        return kExitBadArguments;
    }
    std::optional<double> endAt = options.maxSeconds;
    if (backend == &backends.headless && options.screenshotAt) {
        // Nothing is drawn headless; the run still ends when the screenshot would have been taken.
        pf::LogWarning("--screenshot: a headless run draws nothing, so no picture is written");
        endAt = std::min(endAt.value_or(*options.screenshotAt), *options.screenshotAt);
    }
    std::unique_ptr<RoundPlayer> autoplay;
    const pf::InputScriptControls controls{&pf::FindButtonScreenCenter, &pf::ReadControlText};
    if (options.autoplayRounds > 0 && options.bot == "simple")
        autoplay = std::make_unique<Autoplay>(options.autoplayRounds, controls, pf::GlobalRandom());
    else if (options.autoplayRounds > 0)
        autoplay = std::make_unique<SkilledBot>(options.autoplayRounds, options.bot == "careless",
                                                game.shopUpgradeNames ? game.shopUpgradeNames() : std::vector<std::string>(),
                                                game.readBotView, game.readShopPrice, controls);
    input.script = script.get();
    input.autoplay = autoplay.get();
    int code = kExitOk;
    const auto frame = [&] { return StepFrame(engine, *backend, endAt, input, code); };
    const auto finish = [&] {
        engine.System<pf::PointerInput>().SetTap(nullptr);
        pf::SetRecordingOffer(nullptr);
        if (std::string problem; !recorder.Finish(problem)) {
            Complain("--record: " + problem);
            code = kExitBadArguments;
        }
#ifdef DEEPLINE_HAS_DESKTOP
        if (!backends.desktop.Error().empty()) {
            Complain(backends.desktop.Error());
            code = kExitBadArguments;
        }
        if (backend == &backends.desktop) pf::SaveWindowPlace(store, backends.desktop.Place());
#endif
        store.Flush();
        if (const int signal = pf::QuitSignal(); signal != 0) {
            pf::LogInfo("quit on signal " + std::to_string(signal) + ", progress saved");
            if (code == kExitOk) code = kExitSignalBase + signal;
        }
        return code;
    };
    return backend->Run(frame, finish);
}

}  // namespace app
