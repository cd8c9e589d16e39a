#pragma once
// The UI trees of the loaded scenes, flattened in drawing order (back to front): canvases in
// ascending sorting order (equal orders in hierarchy order), each canvas's objects in hierarchy
// order, so a later sibling and every child come after, and in front of, what they cover.
// Drawing walks the list forward and the pointer hit test backward, so both agree on what is
// in front. Objects without a layout rectangle take their parent's rectangle.
#include <vector>

#include "platform/math/vector.h"
#include "platform/ui/visibility_group.h"

namespace pf {

class SceneObject;
class UiCanvas;

struct UiNode {
    SceneObject* object = nullptr;
    const UiCanvas* canvas = nullptr;
    Rect rect;          // screen pixels
    bool clipped = false;  // inside a scroll view: only the part inside `clip` shows and is hit
    Rect clip;
    GroupState groups;  // from the object up to the top of its hierarchy
    bool canvasHitTested = false;  // its canvas carries an enabled pointer hit tester
};

// Active objects of every active, enabled canvas. `out` is cleared first; its storage is kept.
void CollectUiNodes(std::vector<UiNode>& out);

}  // namespace pf
