#include "platform/ui/scroll_view.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"

namespace pf {

namespace {

// How far (pixels) the content must move along one axis so that it covers the view; content
// smaller than the view sits at the view's low edge, or its high edge with alignHigh.
float Correction(float contentLow, float contentSize, float viewLow, float viewSize, bool alignHigh) {
    if (contentSize <= viewSize)
        return alignHigh ? viewLow + viewSize - (contentLow + contentSize) : viewLow - contentLow;
    if (contentLow > viewLow) return viewLow - contentLow;
    if (contentLow + contentSize < viewLow + viewSize) return viewLow + viewSize - (contentLow + contentSize);
    return 0.0f;
}

}  // namespace

void ScrollView::DragBy(Vec2 screenDelta) {
    if (!content) return;
    const float scale = CanvasScale(Engine::Current().Display());
    if (scale <= 0.0f) return;
    Vec2 move = screenDelta;
    if (!horizontal) move.x = 0.0f;
    if (!vertical) move.y = 0.0f;
    content->anchoredPosition += move / scale;

    const auto* viewRect = Owner().GetBehaviour<LayoutRect>();
    const Rect view = viewRect ? viewRect->ScreenRect() : ScreenRect();
    const Rect c = content->ScreenRect();
    Vec2 fix(0.0f);
    if (horizontal) fix.x = Correction(c.x, c.width, view.x, view.width, false);
    if (vertical) fix.y = Correction(c.y, c.height, view.y, view.height, true);  // lists start at the top
    content->anchoredPosition += fix / scale;
}

}  // namespace pf
