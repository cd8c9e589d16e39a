#pragma once
// UI canvases: the roots of UI trees, drawn over the world.
// Every canvas covers the whole screen. Reference units (the 720x1280 portrait canvas) become
// pixels at the scale that fits the reference canvas on the screen: min(width/720, height/1280),
// so nothing laid out on the reference canvas is cut off; anchors still reach the screen edges.
// Canvases are drawn in ascending sortingOrder, equal orders in hierarchy order (later in
// front); the pointer meets them front first. A canvas nested in another is a tree of its own.
// A canvas that follows the world (a label riding on a moving object) is instead laid out by
// its own layout rectangle around the screen point of its object's world position, as seen by
// the main camera.
#include "platform/core/behaviour.h"
#include "platform/core/serialize_fwd.h"
#include "platform/math/vector.h"
#include "platform/base/clock.h"

namespace pf {

inline constexpr float kReferenceCanvasWidth = 720.0f;
inline constexpr float kReferenceCanvasHeight = 1280.0f;

// Pixels per reference unit on a screen of this size.
float CanvasScale(int screenWidth, int screenHeight);
float CanvasScale(const DisplaySettings& display);
// The whole screen of the running engine, in pixels.
Rect ScreenRect();

class UiCanvas : public Behaviour {
public:
    static void DescribeFields(FieldList<UiCanvas>& f);
    int sortingOrder = 0;
    bool followsWorld = false;

    // Its rectangle in screen pixels: the whole screen, or around its world position.
    Rect CanvasRect() const;

protected:
    // Makes sure the UI system runs once there is UI to show.
    void OnEnable() override;
};

// Lets the pointer reach the canvas's controls; a canvas without one is drawn but never hit.
class PointerHitTester : public Behaviour {};

}  // namespace pf
