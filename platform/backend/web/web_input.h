#pragma once
// The page's touch and mouse events, queued as they arrive between frames and given to the
// engine's pointer state at the start of the next frame: the state must be aged first, or a tap
// that came and went between two frames would never be seen.
// Positions arrive in CSS pixels of the page; they become drawing-buffer pixels (the canvas's
// CSS size times the device pixel ratio, or whatever size the buffer has) with the origin at the
// bottom left, y up. Touches keep the browser's identifiers. A touch handled here is not also
// turned into mouse events by the browser.
#include <vector>

#include "platform/math/vector.h"

namespace pf {

class PointerInput;

// Where the canvas sits on the page and how big its drawing buffer is.
struct CanvasGeometry {
    double left = 0.0;  // CSS pixels
    double top = 0.0;
    double cssWidth = 1.0;
    double cssHeight = 1.0;
    int pixelWidth = 1;
    int pixelHeight = 1;

    // A point of the page (CSS pixels, y down) in drawing-buffer pixels (y up); a point outside the
    // canvas is taken to its nearest edge.
    Vec2 ToScreen(double clientX, double clientY) const;
};

class WebInput {
public:
    enum class Kind { MouseMove, MouseDown, MouseUp, TouchDown, TouchMove, TouchUp, TouchCancel };
    struct Event {
        Kind kind;
        int id;  // mouse button (engine numbering) or touch identifier
        Vec2 position;
        bool placed;  // false for the releases made up when focus is lost
    };

    WebInput() { queue_.reserve(64); }
    // Starts listening: the mouse on the canvas (and on the document for releases outside it),
    // touches on the whole page.
    void Listen(const char* canvasSelector);
    void SetGeometry(const CanvasGeometry& geometry) { geometry_ = geometry; }
    const CanvasGeometry& Geometry() const { return geometry_; }

    void Queue(Kind kind, int id, double clientX, double clientY);
    // Focus lost: held buttons go up and touches are cancelled, so nothing stays held.
    void LetGoOfEverything();
    // Ages the pointer state, then gives it the queued events in the order they came.
    void BeginFrame(PointerInput& input);

private:
    CanvasGeometry geometry_;
    std::vector<Event> queue_;
    std::vector<int> touchesDown_;  // identifiers of the touches the page has down
    bool buttonsDown_[5] = {};
};

}  // namespace pf
