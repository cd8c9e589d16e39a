#include "platform/backend/desktop/desktop_backend.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/backend/desktop/desktop_input.h"
#include "platform/backend/desktop/png_file.h"
#include "platform/core/engine.h"
#include "platform/render/draw_list.h"
#include "platform/render/gl/gl_renderer.h"

namespace pf {

struct DesktopBackend::State {
    DesktopOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
    std::optional<GlRenderer> renderer{std::in_place};  // reset first on teardown
    DesktopInput input;
    bool running = false;
    bool screenshotTaken = false;
    std::string error;
    Uint64 lastCounter = 0;
    Uint64 frameStart = 0;
    int swapInterval = -1;  // what was last asked of the context
    bool neverSleep = false;

    // The renderer's GL objects go while their context is still current, then the context,
    // the window and the video system, in that order.
    ~State() {
        renderer.reset();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (sdlStarted) SDL_Quit();
    }
};

namespace {

void* LoadGlProc(const char* name) { return SDL_GL_GetProcAddress(name); }

// Desktop GL 2.1 first; an OpenGL ES 2 context where that is all there is.
bool MakeContext(SDL_Window* window, SDL_GLContext& context, bool& desktopGl) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    context = SDL_GL_CreateContext(window);
    desktopGl = true;
    if (context) return true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    context = SDL_GL_CreateContext(window);
    desktopGl = false;
    return context != nullptr;
}

}  // namespace

DesktopBackend::DesktopBackend() : state_(std::make_unique<State>()) {}
DesktopBackend::~DesktopBackend() = default;

bool DesktopBackend::Running() const { return state_->running; }
const std::string& DesktopBackend::Error() const { return state_->error; }

bool DesktopBackend::Open(Engine& engine, const DesktopOptions& options, std::string& error) {
    State& s = *state_;
    s.options = options;
    // Touches stay touches: no made-up mouse presses from them, and no made-up touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open the video system: ") + SDL_GetError();
        return false;
    }
    s.sdlStarted = true;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.windowWidth, options.windowHeight,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    bool desktopGl = true;
    if (!MakeContext(s.window, s.context, desktopGl)) {
        error = std::string("cannot make an OpenGL context: ") + SDL_GetError();
        return false;
    }
    if (!s.renderer->Init(&LoadGlProc, desktopGl, error)) return false;

    DisplaySettings& display = engine.Display();
    SDL_GL_GetDrawableSize(s.window, &display.screenWidth, &display.screenHeight);
    SDL_DisplayMode mode{};
    const int index = SDL_GetWindowDisplayIndex(s.window);
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0) {
        display.refreshRateNumerator = static_cast<uint32_t>(mode.refresh_rate);
        display.refreshRateDenominator = 1;
    }
    engine.System<DrawListBuilder>();
    s.lastCounter = SDL_GetPerformanceCounter();
    s.running = true;
    return true;
}

float DesktopBackend::BeginFrame(Engine& engine) {
    State& s = *state_;
    s.frameStart = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(static_cast<double>(s.frameStart - s.lastCounter) /
                                        static_cast<double>(SDL_GetPerformanceFrequency()));
    s.lastCounter = s.frameStart;

    int windowW = 1;
    int windowH = 1;
    SDL_GetWindowSize(s.window, &windowW, &windowH);
    DisplaySettings& display = engine.Display();
    SDL_GL_GetDrawableSize(s.window, &display.screenWidth, &display.screenHeight);
    s.input.BeginFrame(engine, windowW, windowH, display.screenWidth, display.screenHeight);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) s.running = false;
        s.input.Handle(engine, event);
    }
    return dt;
}

void DesktopBackend::EndFrame(Engine& engine) {
    State& s = *state_;
    const DisplaySettings& display = engine.Display();
    const DrawListBuilder* builder = engine.FindSystem<DrawListBuilder>();
    if (builder) s.renderer->Render(builder->List(), *builder, display.screenWidth, display.screenHeight);

    if (!s.options.screenshotFile.empty() && !s.screenshotTaken && engine.Clock().unscaledTime >= s.options.screenshotAt) {
        s.screenshotTaken = true;
        std::vector<uint8_t> pixels;
        s.renderer->ReadPixels(display.screenWidth, display.screenHeight, pixels);
        if (!WritePng(s.options.screenshotFile, display.screenWidth, display.screenHeight, pixels))
            s.error = "--screenshot: cannot write '" + s.options.screenshotFile + "'";
        s.running = false;
    }

    if (display.neverSleep != s.neverSleep) {
        s.neverSleep = display.neverSleep;
        if (s.neverSleep) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }
    const int interval = display.vSyncCount > 0 ? 1 : 0;
    if (interval != s.swapInterval) {
        SDL_GL_SetSwapInterval(interval);
        s.swapInterval = interval;
    }
    SDL_GL_SwapWindow(s.window);

    // Without vertical sync the target frame rate paces the loop.
    if (interval == 0 && display.targetFrameRate > 0) {
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const Uint64 due = s.frameStart + static_cast<Uint64>(frequency / display.targetFrameRate);
        for (Uint64 now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
            const double left = static_cast<double>(due - now) / frequency;
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        }
    }
}

}  // namespace pf
