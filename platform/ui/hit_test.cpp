/*
 * Finds the object under a screen point and the control that a click there goes to. HitTest picks
 * the front-most object that catches the pointer, with or without a control; ClickTarget then
 * climbs from it to a running button or toggle.
 */
#include "platform/ui/hit_test.h"

#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_rect.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/selectable.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_tree.h"

namespace pf {

namespace {

bool CatchesPointer(const SceneObject& object) {
    for (const auto& b : object.Behaviours()) {
        if (!b->Enabled()) continue;
        if (const auto* graphic = dynamic_cast<const UiGraphic*>(b.get())) {
            // A graphic with this off does not rule the object out: a later behaviour on it, such
            // as a button, can still catch the pointer.
            if (graphic->raycastTarget) return true;
        } else if (dynamic_cast<const Selectable*>(b.get()) || dynamic_cast<const PointerTrigger*>(b.get()) ||
                   dynamic_cast<const ScrollView*>(b.get())) {
            return true;
        }
    }
    return false;
}

}  // namespace

SceneObject* ClickTarget(SceneObject* hit) { return FindHandlerObject<Button, Toggle>(hit); }

SceneObject* HitTest(Vec2 screenPoint) {
    std::vector<UiNode> nodes;
    CollectUiNodes(nodes);
    // Walks from the last node, the front-most, to the first. Testing i before the decrement ends
    // the unsigned count at 0 and skips an empty list.
    for (size_t i = nodes.size(); i-- > 0;) {
        const UiNode& node = nodes[i];
        if (!node.canvasHitTested || !node.groups.blocksPointer) continue;
        if (!Contains(node.rect, screenPoint)) continue;
        if (node.clipped && !Contains(node.clip, screenPoint)) continue;
        if (CatchesPointer(*node.object)) return node.object;
    }
    return nullptr;
}

}  // namespace pf
