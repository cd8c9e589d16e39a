#pragma once
// The pointer hit test: which UI object a screen point lands on.
// Candidates are active objects of hit-tested canvases that carry a raycast-target graphic or a
// pointer control (selectable, pointer trigger, scroll view), whose rectangle (inside any scroll
// view clip) holds the point, and whose visibility groups all block the pointer. The front-most
// candidate wins, even when it is not interactable or has no control (a panel background blocks
// what lies behind it). Alpha does not matter: an invisible group that still blocks, blocks.
#include "platform/core/scene_object.h"
#include "platform/math/vector.h"
#include "platform/ui/visibility_group.h"

namespace pf {

// The front-most object under `screenPoint` (pixels, origin bottom-left), or none.
SceneObject* HitTest(Vec2 screenPoint);

// Pointer events go up from the object hit to the first object that handles them.
// The nearest object at or above `hit` with a running behaviour of one of these types, or none.
template <class... Handlers>
SceneObject* FindHandlerObject(SceneObject* hit) {
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
        SceneObject& o = t->Owner();
        auto runs = [&o]<class T>() {
            const T* h = o.GetBehaviour<T>();
            return h && h->IsActiveAndEnabled();
        };
        if ((runs.template operator()<Handlers>() || ...)) return &o;
    }
    return nullptr;
}
// The nearest running behaviour of type T at or above `hit`, or none.
template <class T>
T* FindHandler(SceneObject* hit) {
    SceneObject* o = FindHandlerObject<T>(hit);
    return o ? o->GetBehaviour<T>() : nullptr;
}
// The object a click on `hit` goes to: the nearest with a running button or toggle.
SceneObject* ClickTarget(SceneObject* hit);

}  // namespace pf
