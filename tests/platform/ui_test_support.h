#pragma once
// Small UI trees built in code for the UI tests.
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_rect.h"
#include "platform/ui/visibility_group.h"

namespace pf::uitest {

// A hit-tested canvas on the engine's (default 720x1280) screen.
inline SceneObject* MakeCanvas(Engine& engine, const char* name = "Canvas", int sortingOrder = 0) {
    SceneObject* canvas = engine.CreateObject(name);
    canvas->AddBehaviour<LayoutRect>();
    canvas->AddBehaviour<UiCanvas>()->sortingOrder = sortingOrder;
    canvas->AddBehaviour<PointerHitTester>();
    return canvas;
}

// A rectangle of `size` (reference units) centred at `center` (reference units from the
// lower-left corner of its parent).
inline SceneObject* MakeRect(Engine& engine, const char* name, SceneObject* parent, Vec2 center, Vec2 size) {
    SceneObject* o = engine.CreateObject(name, &parent->GetTransform());
    auto* rect = o->AddBehaviour<LayoutRect>();
    rect->anchorMin = rect->anchorMax = Vec2(0.0f);
    rect->anchoredPosition = center;
    rect->sizeDelta = size;
    return o;
}

// A full-parent panel with a visibility group and, optionally, a background that catches the pointer.
inline SceneObject* MakePanel(Engine& engine, const char* name, SceneObject* parent, bool background = true) {
    SceneObject* o = engine.CreateObject(name, &parent->GetTransform());
    o->AddBehaviour<LayoutRect>()->Stretch();
    o->AddBehaviour<VisibilityGroup>();
    if (background) o->AddBehaviour<Image>();
    return o;
}

inline Button* MakeButton(Engine& engine, const char* name, SceneObject* parent, Vec2 center,
                          Vec2 size = Vec2(200.0f, 100.0f)) {
    SceneObject* o = MakeRect(engine, name, parent, center, size);
    o->AddBehaviour<Image>();
    return o->AddBehaviour<Button>();
}

// What a panel's close and open do to its visibility group.
inline void SetShown(SceneObject* panel, bool shown) {
    auto* group = panel->GetBehaviour<VisibilityGroup>();
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksPointer = shown;
}
inline void Close(SceneObject* panel) { SetShown(panel, false); }
inline void Open(SceneObject* panel) { SetShown(panel, true); }

}  // namespace pf::uitest
