/*
 * Opens an SDL window with an OpenGL context and runs each frame's input, drawing and pacing on
 * it. Open must succeed first: it fills the State that the other methods share and sets the
 * running flag. BeginFrame then measures the time since the last frame and drains the event queue,
 * passing events to the key and window handlers and to the input. EndFrame renders the engine's
 * draw list, takes a requested screenshot, swaps the buffers and waits if vertical sync does not.
 * Closing the window or taking the screenshot clears the running flag, which ends the loop through
 * Running.
 */
#include "platform/backend/desktop/desktop_backend.h"

#include <SDL.h>

#include <stb_image.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/backend/desktop/desktop_input.h"
#include "platform/backend/desktop/png_file.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/render/draw_list.h"
#include "platform/render/gl/gl_renderer.h"

namespace pf {

struct DesktopBackend::State {
    DesktopOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
    // Built in place with the State, before any context exists; it can draw only once Open has
    // called its Init.
    std::optional<GlRenderer> renderer{std::in_place};  // reset first on teardown
    DesktopInput input;
    bool running = false;
    bool screenshotTaken = false;
    std::string error;
    Uint64 lastCounter = 0;
    Uint64 frameStart = 0;
    // Starts at a value EndFrame never asks for, so the first frame always sets the interval.
    int swapInterval = -1;  // what was last asked of the context
    bool neverSleep = false;
    bool fullscreen = false;
    WindowPlace windowed;  // the place to return to from fullscreen, and to keep
    std::function<void(bool)> pauseHandler;
    std::function<void()> pauseKeyHandler;

    void ToggleFullscreen();
    void NoteWindowedPlace();
    void HandleKey(const SDL_KeyboardEvent& key);
    void HandleWindow(const SDL_WindowEvent& window);

    // The renderer's GL objects go while their context is still current, then the context,
    // the window and the video system, in that order.
    ~State() {
        // Must be explicit: members are destroyed after this body has run, when the context would
        // already be gone.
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
    // Context attributes are read when a context is created, so they are set before each attempt,
    // and the second attempt overwrites all three.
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

// Whether enough of the window would sit on some display to be grabbed and moved back.
bool OnADisplay(const WindowPlace& place) {
    // Both sides of the visible part must reach this many pixels. On a 1920 × 1080 display at the
    // origin, a window at x = 1900 shows at most 20 columns and is refused.
    constexpr int kGrip = 64;
    const SDL_Rect window{place.x, place.y, place.width, place.height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        SDL_Rect seen{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&window, &bounds, &seen) && seen.w >= kGrip &&
            seen.h >= kGrip)
            return true;
    }
    return false;
}

// The icon is a nicety: one that cannot be read is a warning, not a failed start.
void SetIcon(SDL_Window* window, const std::string& file) {
    if (file.empty()) return;
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels forces RGBA whatever the file holds, which is what makes the row
    // length of width * 4 below correct.
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    SDL_Surface* surface =
        pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32) : nullptr;
    if (surface) SDL_SetWindowIcon(window, surface);
    else LogWarning("the window icon '" + file + "' could not be read; the window has none");
    if (surface) SDL_FreeSurface(surface);
    // The surface only borrows these pixels, so they are freed after it. Freeing null after a
    // failed load does nothing.
    stbi_image_free(pixels);
}

}  // namespace

void DesktopBackend::State::ToggleFullscreen() {
    // Noted before the flag flips, because NoteWindowedPlace refuses to record anything while
    // fullscreen is set.
    if (!fullscreen) NoteWindowedPlace();
    fullscreen = !fullscreen;
    SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void DesktopBackend::State::NoteWindowedPlace() {
    // In these states the position and size are not the ones the user chose for the window, so the
    // last windowed place is kept.
    if (fullscreen || (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) return;
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window, &windowed.width, &windowed.height);
}

void DesktopBackend::State::HandleKey(const SDL_KeyboardEvent& key) {
    // Without this, holding F11 down would flip fullscreen back and forth at the key repeat rate.
    if (key.repeat) return;
    const SDL_Keycode code = key.keysym.sym;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) ToggleFullscreen();
    else if (code == SDLK_ESCAPE && pauseKeyHandler) pauseKeyHandler();
}

void DesktopBackend::State::HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            NoteWindowedPlace();
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (pauseHandler) pauseHandler(true);
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (pauseHandler) pauseHandler(false);
            return;
        default:
            return;
    }
}

DesktopBackend::DesktopBackend() : state_(std::make_unique<State>()) {}
DesktopBackend::~DesktopBackend() = default;

bool DesktopBackend::Running() const { return state_->running; }
const std::string& DesktopBackend::Error() const { return state_->error; }
void DesktopBackend::SetPauseHandler(std::function<void(bool)> handler) { state_->pauseHandler = std::move(handler); }
void DesktopBackend::SetPauseKeyHandler(std::function<void()> handler) { state_->pauseKeyHandler = std::move(handler); }

// Takes a fresh reading first; while the window is fullscreen, minimized or maximized, that leaves
// the last windowed place as the answer.
WindowPlace DesktopBackend::Place() const {
    state_->NoteWindowedPlace();
    return state_->windowed;
}

// Each failure returns with a reason and leaves the running flag false. Whatever was already made
// stays in the State, whose destructor releases just those parts.
bool DesktopBackend::Open(Engine& engine, const DesktopOptions& options, std::string& error) {
    State& s = *state_;
    s.options = options;
    // Touches stay touches: no made-up mouse presses from them, and no made-up touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Quit signals are the game's own (pf::CatchQuitSignals): SIGHUP too must save before exiting.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open the video system: ") + SDL_GetError();
        return false;
    }
    s.sdlStarted = true;
    // The framebuffer format has to be asked for before the window is created, since the window's
    // pixel format is chosen then.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    WindowPlace place{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                      options.windowWidth, options.windowHeight};
    // A saved size is used even when the saved position is refused; the window then opens centred
    // at that size.
    if (options.place) {
        place.width = options.place->width;
        place.height = options.place->height;
        // A place on a display that is no longer there would open the window out of reach.
        if (OnADisplay(*options.place)) {
            place.x = options.place->x;
            place.y = options.place->y;
        }
    }
    s.window = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SetIcon(s.window, options.iconFile);
    // Records a starting place, so there is one to report even if the window goes fullscreen
    // before it is moved or resized.
    s.NoteWindowedPlace();
    bool desktopGl = true;
    if (!MakeContext(s.window, s.context, desktopGl)) {
        error = std::string("cannot make an OpenGL context: ") + SDL_GetError();
        return false;
    }
    if (!s.renderer->Init(&LoadGlProc, desktopGl, error)) return false;

    DisplaySettings& display = engine.Display();
    // The drawable size is in pixels and can exceed the window size on a high-density display: a
    // window 800 wide may have 1600 pixels across.
    SDL_GL_GetDrawableSize(s.window, &display.screenWidth, &display.screenHeight);
    SDL_DisplayMode mode{};
    const int index = SDL_GetWindowDisplayIndex(s.window);
    // When the display cannot tell its refresh rate, the engine's existing values stay.
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0) {
        display.refreshRateNumerator = static_cast<uint32_t>(mode.refresh_rate);
        display.refreshRateDenominator = 1;
    }
    engine.System<DrawListBuilder>();
    // Started last, so the first frame's delta does not include the time spent opening the window.
    s.lastCounter = SDL_GetPerformanceCounter();
    s.running = true;
    return true;
}

float DesktopBackend::BeginFrame(Engine& engine) {
    State& s = *state_;
    s.frameStart = SDL_GetPerformanceCounter();
    // Subtracted as integers and divided as doubles, so a large counter loses no precision:
    // 16,000,000 ticks at 1,000,000,000 per second give 0.016 s.
    const float dt = static_cast<float>(static_cast<double>(s.frameStart - s.lastCounter) /
                                        static_cast<double>(SDL_GetPerformanceFrequency()));
    s.lastCounter = s.frameStart;

    int windowW = 1;
    int windowH = 1;
    SDL_GetWindowSize(s.window, &windowW, &windowH);
    DisplaySettings& display = engine.Display();
    SDL_GL_GetDrawableSize(s.window, &display.screenWidth, &display.screenHeight);
    // Comes before the event loop, so the input has this frame's sizes when the events reach it.
    s.input.BeginFrame(engine, windowW, windowH, display.screenWidth, display.screenHeight);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Only clears the flag; the remaining events are still handled, and the current frame runs
        // to its end.
        if (event.type == SDL_QUIT) s.running = false;
        if (event.type == SDL_KEYDOWN) s.HandleKey(event.key);
        if (event.type == SDL_WINDOWEVENT) s.HandleWindow(event.window);
        // Gets every event, including the keys and window changes already handled above.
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
        // Read before the swap, because the back buffer's contents are undefined after it.
        s.renderer->ReadPixels(display.screenWidth, display.screenHeight, pixels);
        if (!WritePng(s.options.screenshotFile, display.screenWidth, display.screenHeight, pixels))
            s.error = "--screenshot: cannot write '" + s.options.screenshotFile + "'";
        s.running = false;
    }

    // The system is called only when the setting changes, not on each frame.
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
        // Counted from the start of the frame, so the work already done is part of the budget. At
        // 60 frames per second that is about 16.7 ms; a frame that took longer skips the loop.
        const Uint64 due = s.frameStart + static_cast<Uint64>(frequency / display.targetFrameRate);
        for (Uint64 now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
            const double left = static_cast<double>(due - now) / frequency;
            // Sleeps to about 1 ms short of the due time, as SDL_Delay may wake late: with 10 ms
            // left it asks for about 9. The last 2 ms are spent polling the counter.
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        }
    }
}

const gl::FrameStats& DesktopBackend::LastFrameStats() const {
    // Static, so the reference returned without a renderer stays valid after the call.
    static const gl::FrameStats kNone;
    return state_->renderer ? state_->renderer->LastFrameStats() : kNone;
}

}  // namespace pf
