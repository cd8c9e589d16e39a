// What the page's own script (and a test driving the page by touch) may ask the running game:
// where on the page a finger would tap a button, and what a text control shows. The answers use
// the same look-ups as scripted runs; positions come back in CSS pixels of the page.
#include <emscripten.h>

#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/control_queries.h"

namespace {

// Drawing-buffer pixels (y up) to page CSS pixels (y down).
EM_JS(void, ScreenToPage, (float x, float y, int width, int height, double* out), {
    const r = Module.canvas.getBoundingClientRect();
    HEAPF64[(out >> 3) + 0] = r.left + x * r.width / width;
    HEAPF64[(out >> 3) + 1] = r.top + (height - y) * r.height / height;
});

std::string s_answer;  // the last answer, kept until the next call

}  // namespace

extern "C" {

// The page position of the button's centre as "x y", or null when no such button can be tapped.
EMSCRIPTEN_KEEPALIVE const char* deepline_button_center(const char* name) {
    if (!pf::Engine::HasCurrent()) return nullptr;
    const std::optional<pf::Vec2> centre = pf::FindButtonScreenCenter(name);
    if (!centre) return nullptr;
    const pf::DisplaySettings& display = pf::Engine::Current().Display();
    double page[2];
    ScreenToPage(centre->x, centre->y, display.screenWidth, display.screenHeight, page);
    s_answer = std::to_string(page[0]) + " " + std::to_string(page[1]);
    return s_answer.c_str();
}

// The text the named control shows, or null when none is shown.
EMSCRIPTEN_KEEPALIVE const char* deepline_control_text(const char* name) {
    if (!pf::Engine::HasCurrent()) return nullptr;
    const std::optional<std::string> text = pf::ReadControlText(name);
    if (!text) return nullptr;
    s_answer = *text;
    return s_answer.c_str();
}

}  // extern "C"
