#include "platform/ui/ui_tree.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_rect.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"

namespace pf {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

// A slider places its fill from its value before the fill (a child) is laid out.
void PlaceSliderFill(const SceneObject& object) {
    const auto* slider = object.GetBehaviour<Slider>();
    if (!slider || !slider->fillRect) return;
    LayoutRect& fill = *slider->fillRect;
    fill.anchorMin.x = 0.0f;
    fill.anchorMax.x = slider->NormalizedValue();
}

struct Collector {
    std::vector<UiNode>& out;
    const UiCanvas& canvas;
    bool hitTested;
    float scale;

    void Visit(SceneObject& object, const Rect& parentRect, GroupState groups, bool clipped, const Rect& clip) {
        groups.Apply(object);
        Rect rect = parentRect;  // the canvas itself starts from its own rectangle
        if (&object != &canvas.Owner())
            if (const auto* layout = object.GetBehaviour<LayoutRect>()) rect = layout->Resolve(parentRect, scale);
        out.push_back({&object, &canvas, rect, clipped, clip, groups, hitTested});
        PlaceSliderFill(object);
        const bool clipsChildren = object.GetBehaviour<ScrollView>() != nullptr;
        const Rect childClip = !clipsChildren ? clip : clipped ? Intersect(clip, rect) : rect;
        for (Transform* child : object.GetTransform().Children()) {
            SceneObject& c = child->Owner();
            if (c.ActiveSelf() && !c.GetBehaviour<UiCanvas>()) Visit(c, rect, groups, clipped || clipsChildren, childClip);
        }
    }
};

}  // namespace

void CollectUiNodes(std::vector<UiNode>& out) {
    out.clear();
    Engine& engine = Engine::Current();
    UiSystem* ui = engine.FindSystem<UiSystem>();  // made by the first canvas enabled
    if (!ui) return;
    // Kept between calls so that collecting every frame does not allocate.
    static std::vector<UiCanvas*> canvases;
    canvases.clear();
    for (const EnabledList::Entry& entry : ui->EnabledCanvases())
        canvases.push_back(&entry.As<UiCanvas>());
    // Insertion sort: stable like the hierarchy order it starts from, and without the buffer a
    // library stable sort allocates. There are only a handful of canvases.
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && canvases[j - 1]->sortingOrder > canvases[j]->sortingOrder; --j)
            std::swap(canvases[j - 1], canvases[j]);
    const float scale = CanvasScale(engine.Display());
    for (UiCanvas* canvas : canvases) {
        SceneObject& root = canvas->Owner();
        GroupState above;
        if (const Transform* parent = root.GetTransform().Parent()) above = ResolveGroups(parent->Owner());
        const auto* tester = root.GetBehaviour<PointerHitTester>();
        Collector collector{out, *canvas, tester && tester->Enabled(), scale};
        collector.Visit(root, canvas->CanvasRect(), above, false, Rect{});
    }
}

}  // namespace pf
