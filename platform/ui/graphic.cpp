/*
 * Cuts a rectangle down to the filled share of an image, keeping the edge the fill starts from in
 * place.
 */
#include "platform/ui/graphic.h"

#include <algorithm>

namespace pf {

Rect FilledRect(const Rect& rect, float fillAmount, FillDirection direction) {
    const float t = std::clamp(fillAmount, 0.0f, 1.0f);
    Rect out = rect;
    switch (direction) {
        case FillDirection::LeftToRight: out.width = rect.width * t; break;
        case FillDirection::RightToLeft:
            out.width = rect.width * t;
            // Keeps the right edge fixed: x 10, width 100 and a fill of 0.25 give width 25 at x
            // 85.
            out.x = rect.x + rect.width - out.width;
            break;
        case FillDirection::BottomToTop: out.height = rect.height * t; break;
        case FillDirection::TopToBottom:
            out.height = rect.height * t;
            out.y = rect.y + rect.height - out.height;
            break;
    }
    return out;
}

}  // namespace pf
