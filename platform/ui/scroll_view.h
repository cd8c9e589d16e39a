#pragma once
// Scroll views: a viewport (the view's own rectangle) that clips its children, and a content
// rectangle the pointer drags inside it.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/serialize_fwd.h"
#include "platform/ui/layout_rect.h"

namespace pf {

class ScrollView : public Behaviour {
public:
    static void DescribeFields(FieldList<ScrollView>& f);
    Handle<LayoutRect> content;
    bool horizontal = false;
    bool vertical = true;

    // Moves the content by a pointer movement in screen pixels, keeping the viewport covered.
    void DragBy(Vec2 screenDelta);
};

}  // namespace pf
