/*
 * Browser callbacks turn mouse and touch events into entries of queue_, already in drawing-buffer
 * pixels, and BeginFrame later replays the queue into the engine's pointer state and empties it.
 * buttonsDown_ and touchesDown_ change during that replay alone, so they tell what the engine has
 * been given so far. LetGoOfEverything reads them to make up releases, which take the same path
 * through the queue.
 */
#include "platform/backend/web/web_input.h"

#include <emscripten/html5.h>

#include <algorithm>

#include "platform/input/pointer_input.h"

namespace pf {

// Clamps first, then scales, and flips y by measuring from the bottom edge. With left 100, top 0,
// a 400 by 300 canvas and an 800 by 600 buffer, the page point (150, 30) gives x = 50 * 800 / 400
// = 100 and y = (300 - 30) * 600 / 300 = 540. The far edge counts too, so x can equal pixelWidth
// itself.
Vec2 CanvasGeometry::ToScreen(double clientX, double clientY) const {
    // A touch on the bars beside the canvas counts at the nearest edge.
    const double cx = std::clamp(clientX - left, 0.0, cssWidth);
    const double cy = std::clamp(clientY - top, 0.0, cssHeight);
    const double x = cx * pixelWidth / cssWidth;
    const double y = (cssHeight - cy) * pixelHeight / cssHeight;
    return Vec2(static_cast<float>(x), static_cast<float>(y));
}

namespace {

// The page numbers buttons left 0, middle 1, right 2; the engine left 0, right 1, middle 2.
int EngineButton(unsigned short pageButton) {
    switch (pageButton) {
        case 1: return 2;
        case 2: return 1;
        default: return pageButton;
    }
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* input = static_cast<WebInput*>(user);
    const int button = EngineButton(e->button);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            input->Queue(WebInput::Kind::MouseDown, button, e->clientX, e->clientY);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            input->Queue(WebInput::Kind::MouseUp, button, e->clientX, e->clientY);
            return EM_FALSE;  // also heard on the document: let the page see it
        default:
            input->Queue(WebInput::Kind::MouseMove, 0, e->clientX, e->clientY);
            return EM_FALSE;
    }
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* input = static_cast<WebInput*>(user);
    WebInput::Kind kind = WebInput::Kind::TouchMove;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) kind = WebInput::Kind::TouchDown;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) kind = WebInput::Kind::TouchUp;
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) kind = WebInput::Kind::TouchCancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not cause this event; without the test, a resting
        // finger would go down again whenever another one lands.
        if (t.isChanged) input->Queue(kind, static_cast<int>(t.identifier), t.clientX, t.clientY);
    }
    return EM_TRUE;  // handled: no scrolling, zooming or made-up mouse events
}

}  // namespace

// The callbacks keep the bare this pointer, so the object must stay at its address for as long as
// they are registered.
void WebInput::Listen(const char* canvas) {
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, &OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &OnMouse);
    // Touches anywhere on the page: the bars beside the canvas play too.
    const char* page = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    emscripten_set_touchstart_callback(page, this, EM_TRUE, &OnTouch);
    emscripten_set_touchmove_callback(page, this, EM_TRUE, &OnTouch);
    emscripten_set_touchend_callback(page, this, EM_TRUE, &OnTouch);
    emscripten_set_touchcancel_callback(page, this, EM_TRUE, &OnTouch);
}

void WebInput::Queue(Kind kind, int id, double clientX, double clientY) {
    // Converted on arrival, so a later SetGeometry does not move events already waiting.
    queue_.push_back({kind, id, geometry_.ToScreen(clientX, clientY), true});
}

void WebInput::LetGoOfEverything() {
    // The flags stay set here: BeginFrame drops a MouseUp whose button is not marked down, so
    // clearing them now would lose these releases.
    for (int b = 0; b < static_cast<int>(std::size(buttonsDown_)); ++b)
        if (buttonsDown_[b]) queue_.push_back({Kind::MouseUp, b, Vec2(0.0f), false});
    for (int id : touchesDown_) queue_.push_back({Kind::TouchCancel, id, Vec2(0.0f), false});
}

void WebInput::BeginFrame(PointerInput& input) {
    input.BeginFrame();
    for (const Event& e : queue_) {
        const bool button = e.id >= 0 && e.id < static_cast<int>(std::size(buttonsDown_));
        switch (e.kind) {
            case Kind::MouseMove:
                input.SetMousePosition(e.position);
                break;
            case Kind::MouseDown:
            case Kind::MouseUp: {
                const bool down = e.kind == Kind::MouseDown;
                // Releases heard on the document count only for presses that began on the canvas.
                if (!button || (!down && !buttonsDown_[e.id])) break;
                // Made-up releases carry no real position; using theirs would throw the pointer to
                // the bottom left corner.
                if (e.placed) input.SetMousePosition(e.position);
                buttonsDown_[e.id] = down;
                input.SetMouseButton(e.id, down);
                break;
            }
            case Kind::TouchDown:
                // Keeps each identifier once, so LetGoOfEverything queues a single cancel per
                // touch.
                if (std::find(touchesDown_.begin(), touchesDown_.end(), e.id) == touchesDown_.end())
                    touchesDown_.push_back(e.id);
                input.TouchDown(e.id, e.position);
                break;
            case Kind::TouchMove:
                input.TouchMove(e.id, e.position);
                break;
            case Kind::TouchUp:
            case Kind::TouchCancel:
                std::erase(touchesDown_, e.id);
                if (e.kind == Kind::TouchUp) input.TouchUp(e.id);
                else input.TouchCancel(e.id);
                break;
        }
    }
    queue_.clear();
}

}  // namespace pf
