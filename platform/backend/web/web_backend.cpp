#include "platform/backend/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/web/web_input.h"
#include "platform/core/engine.h"
#include "platform/input/haptics.h"
#include "platform/input/pointer_input.h"
#include "platform/base/log.h"
#include "platform/render/draw_list.h"
#include "platform/render/gl/gl_renderer.h"

namespace pf {

namespace {

constexpr int kFixedWidth = 720;  // the headless screen
constexpr int kFixedHeight = 1280;
constexpr double kFixedFrameSeconds = 1.0 / 60.0;
constexpr int kFramesBetweenPagePaints = 30;  // the bars follow the sea about twice a second
// The drawing buffer has at most this many pixels a CSS pixel across: a frame costs its pixels under
// software GL and on a phone's GPU alike, and a 3x screen drawn at 2x and scaled up by the browser
// keeps text sharp for less than half the pixels. A fixed cap, not one that follows the frame
// rate, so the picture does not change sharpness as the sea fills with fish.
constexpr double kMaxPixelRatio = 2.0;

// Canvas placement and the device pixel ratio, read from the page.
EM_JS(void, ReadCanvasPlacement, (const char* selector, double* out), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const r = canvas.getBoundingClientRect();
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
    HEAPF64[(out >> 3) + 4] = window.devicePixelRatio || 1;
});

EM_JS(int, PageWantsFixedClock, (), { return Module.deeplineFixedClock ? 1 : 0; });
EM_JS(double, PageDrawScale, (), { return Module.deeplineDrawScale || 1; });
EM_JS(int, PageWantsFrameStats, (), { return Module.showFrameStats ? 1 : 0; });
EM_JS(void, ShowFrameStats, (int drawCalls, int vertices, double overdraw, int width, int height), {
    Module.showFrameStats(drawCalls, vertices, overdraw, width, height);
});

// Copies the settings store's folder to local storage where it changed (settings_storage.js).
EM_JS(int, SyncSettingsToStorage, (), { return Module.deeplineSettings ? Module.deeplineSettings.sync() : 0; });

void* LoadGlProc(const char* name) { return emscripten_webgl1_get_proc_address(name); }

// The page around a canvas narrower than the screen takes the colour at the canvas's left edge
// (the sea), read back from the frame just drawn.
EM_JS(void, PaintPageLikeTheCanvasEdge, (), {
    if (typeof GLctx === 'undefined' || !GLctx) return;
    const pixel = new Uint8Array(4);
    GLctx.readPixels(0, GLctx.drawingBufferHeight >> 1, 1, 1, GLctx.RGBA, GLctx.UNSIGNED_BYTE, pixel);
    const colour = 'rgb(' + pixel[0] + ', ' + pixel[1] + ', ' + pixel[2] + ')';
    if (document.body.style.backgroundColor !== colour) document.body.style.backgroundColor = colour;
});

// Where the browser offers vibration (phones); elsewhere nothing happens.
EM_JS(void, VibrateDevice, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

}  // namespace

struct WebBackend::State {
    WebOptions options;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    GlRenderer renderer;
    WebInput input;
    Engine* engine = nullptr;
    bool fixedClock = false;
    bool unpaced = false;  // the frame loop no longer waits for animation frames
    bool frameStats = false;
    double drawScale = 1.0;  // the drawing buffer's share of the screen across and down
    int bufferWidth = 0;  // the canvas's drawing buffer as last set
    int bufferHeight = 0;
    double lastTime = 0.0;
    bool hidden = false;
    bool focused = true;
    bool paused = false;
    bool storageProblemLogged = false;
    int framesToPagePaint = 0;
    std::function<void(bool)> pauseHandler;
    std::function<bool()> frame;
    std::function<int()> finish;

    void UpdatePause() {
        const bool pause = hidden || !focused;
        if (pause == paused) return;
        paused = pause;
        if (pause) input.LetGoOfEverything();
        if (pauseHandler) pauseHandler(pause);
    }

    // Keeps the screen at the canvas's CSS size times the device pixel ratio, capped, and the
    // drawing buffer at the screen times the draw scale.
    void FitCanvas(DisplaySettings& display) {
        double placement[5];
        ReadCanvasPlacement(options.canvas.c_str(), placement);
        CanvasGeometry g;
        g.left = placement[0];
        g.top = placement[1];
        g.cssWidth = placement[2] > 0.0 ? placement[2] : 1.0;
        g.cssHeight = placement[3] > 0.0 ? placement[3] : 1.0;
        const auto [heldWidth, heldHeight] = options.heldSize;
        const double ratio = std::min(placement[4], kMaxPixelRatio);
        g.pixelWidth = heldWidth > 0 ? heldWidth : std::max(1, static_cast<int>(std::lround(g.cssWidth * ratio)));
        g.pixelHeight = heldHeight > 0 ? heldHeight : std::max(1, static_cast<int>(std::lround(g.cssHeight * ratio)));
        const int width = std::max(1, static_cast<int>(std::lround(g.pixelWidth * drawScale)));
        const int height = std::max(1, static_cast<int>(std::lround(g.pixelHeight * drawScale)));
        if (width != bufferWidth || height != bufferHeight) {
            emscripten_set_canvas_element_size(options.canvas.c_str(), width, height);
            bufferWidth = width;
            bufferHeight = height;
        }
        display.screenWidth = g.pixelWidth;
        display.screenHeight = g.pixelHeight;
        input.SetGeometry(g);
    }
};

namespace {

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto* s = static_cast<WebBackend::State*>(user);
    s->hidden = e->hidden;
    s->UpdatePause();
    return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* user) {
    auto* s = static_cast<WebBackend::State*>(user);
    s->focused = type == EMSCRIPTEN_EVENT_FOCUS;
    s->UpdatePause();
    return EM_FALSE;
}

void RunOneFrame(void* user) {
    auto* s = static_cast<WebBackend::State*>(user);
    // A simulated clock does not wait for the display, as a headless run does not: frames follow
    // each other as fast as the page draws them. Set from the first frame, since the loop must
    // exist first and setting it up never returns.
    if (s->fixedClock && !s->unpaced) {
        s->unpaced = true;
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    }
    if (s->frame()) return;
    emscripten_cancel_main_loop();
    const int code = s->finish();
    EM_ASM({ if (Module.onGameEnded) Module.onGameEnded($0); }, code);
}

}  // namespace

WebBackend::WebBackend() : state_(std::make_unique<State>()) {}
WebBackend::~WebBackend() {
    SetVibrator(nullptr);
    if (state_->context) emscripten_webgl_destroy_context(state_->context);
}

void WebBackend::SetPauseHandler(std::function<void(bool)> handler) { state_->pauseHandler = std::move(handler); }

bool WebBackend::Open(Engine& engine, const WebOptions& options, std::string& error) {
    State& s = *state_;
    s.options = options;
    s.engine = &engine;
    s.fixedClock = PageWantsFixedClock() != 0;
    if (s.fixedClock && s.options.heldSize.first <= 0) s.options.heldSize = {kFixedWidth, kFixedHeight};
    s.frameStats = PageWantsFrameStats() != 0;
    s.drawScale = std::clamp(PageDrawScale(), 0.01, 1.0);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    s.context = emscripten_webgl_create_context(options.canvas.c_str(), &attributes);
    if (s.context <= 0) {
        error = "this browser offers no WebGL, which the game needs to draw";
        return false;
    }
    emscripten_webgl_make_context_current(s.context);
    if (!s.renderer.Init(&LoadGlProc, /*desktopGl=*/false, error)) return false;

    DisplaySettings& display = engine.Display();
    display.refreshRateNumerator = 60;  // the page cannot ask the display; animation frames are about this
    display.refreshRateDenominator = 1;
    s.FitCanvas(display);
    s.input.Listen(options.canvas.c_str());
    emscripten_set_visibilitychange_callback(&s, EM_FALSE, &OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &s, EM_FALSE, &OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &s, EM_FALSE, &OnFocus);
    engine.System<DrawListBuilder>();
    SetVibrator(&VibrateDevice);
    SyncSettingsToStorage();  // a broken document moved aside at start goes to storage first
    s.lastTime = emscripten_get_now();
    return true;
}

float WebBackend::BeginFrame(Engine& engine) {
    State& s = *state_;
    const double now = emscripten_get_now();
    const double dt = s.fixedClock ? kFixedFrameSeconds : (now - s.lastTime) / 1000.0;
    s.lastTime = now;
    s.FitCanvas(engine.Display());
    s.input.BeginFrame(engine.System<PointerInput>());
    return static_cast<float>(dt);
}

void WebBackend::EndFrame(Engine& engine) {
    State& s = *state_;
    if (const DrawListBuilder* builder = engine.FindSystem<DrawListBuilder>())
        s.renderer.Render(builder->List(), *builder, s.bufferWidth, s.bufferHeight);
    if (--s.framesToPagePaint <= 0) {
        s.framesToPagePaint = kFramesBetweenPagePaints;
        PaintPageLikeTheCanvasEdge();
        if (s.frameStats) {
            const gl::FrameStats& drawn = s.renderer.LastFrameStats();
            ShowFrameStats(drawn.drawCalls, static_cast<int>(drawn.vertices), drawn.overdraw, s.bufferWidth,
                           s.bufferHeight);
        }
    }
    const int problem = SyncSettingsToStorage();
    if (problem != 0 && !s.storageProblemLogged) {
        s.storageProblemLogged = true;
        LogError(problem == 1
                     ? "the saved settings were changed by another tab after this page read them; this page keeps "
                       "them as they are and saves nothing more (reload it to go on from what was saved)"
                     : "this browser does not let the page keep its settings (local storage is unavailable or "
                       "full): nothing is saved");
    }
}

int WebBackend::Run(const std::function<bool()>& frame, const std::function<int()>& finish) {
    State& s = *state_;
    s.frame = frame;
    s.finish = finish;
    emscripten_set_main_loop_arg(&RunOneFrame, &s, 0, EM_TRUE);
    return 0;  // not reached: the browser calls the frames from here on
}

}  // namespace pf
