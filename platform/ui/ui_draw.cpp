// The UI layer of the draw list: every shown graphic of the UI trees, back to front.
// The UI trees come flattened in drawing order (ui_tree.h); what each object draws comes from the
// UI system's list of enabled drawables, in hierarchy order, where an object's drawables sit
// together in the order they were added: a binary search finds them, so painting an object costs
// nothing per behaviour it carries that draws nothing, and no type is checked per frame.
#include <algorithm>
#include <span>

#include "platform/render/draw_list.h"
#include "platform/render/text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"

namespace pf {

namespace {

// How a control shows its state on the graphic of its own object.
Color Tinted(Color color, const SceneObject& object) {
    const auto* selectable = object.GetBehaviour<Selectable>();
    if (!selectable) return color;
    if (!selectable->IsInteractable()) return {color.r * 0.78f, color.g * 0.78f, color.b * 0.78f, color.a * 0.5f};
    if (selectable->IsPressed()) return {color.r * 0.78f, color.g * 0.78f, color.b * 0.78f, color.a};
    return color;
}

Color Faded(Color color, float alpha) { return {color.r, color.g, color.b, color.a * alpha}; }

struct UiPainter {
    DrawList& list;
    DrawListBuilder& builder;
    float scale;
    std::vector<ObjectId>& hiddenCheckmarks;

    void Paint(const UiNode& node, std::span<const EnabledList::Entry> drawables) {
        const SceneObject& object = *node.object;
        const Rect clip = node.clipped ? node.clip : Rect{};
        for (const EnabledList::Entry& entry : drawables) {
            const Behaviour* b = entry.behaviour;
            if (entry.kind == UiSystem::kToggle) {
                const auto& toggle = entry.As<Toggle>();
                if (!toggle.isOn && toggle.checkmark) hiddenCheckmarks.push_back(toggle.checkmark.Id());
                continue;
            }
            if (!hiddenCheckmarks.empty() &&
                std::find(hiddenCheckmarks.begin(), hiddenCheckmarks.end(), b->Id()) != hiddenCheckmarks.end())
                continue;
            if (entry.kind == UiSystem::kImage) {
                const auto& image = entry.As<Image>();
                UiRect item;
                item.rect = FilledRect(node.rect, image.fillAmount, image.fillDirection);
                item.color = Faded(Tinted(image.color, object), node.groups.alpha);
                item.shape = image.shape;
                if (!image.sprite.empty())
                    item.texture = builder.InternTexture(image.sprite);
                item.cornerRadius = image.cornerRadius * scale;
                item.clip = clip;
                if (item.color.a > 0.0f) list.AddUiRect(item);
            } else if (entry.kind == UiSystem::kText) {
                const auto& label = entry.As<TextBase>();
                AddText(node, clip, label.text, label.fontSize * FitScale(label, node.rect), label.color, label.alignH,
                        label.alignV, label.wrap);
            } else if (entry.kind == UiSystem::kInputField) {
                const auto& field = entry.As<InputField>();
                AddText(node, clip, field.text, field.fontSize, field.textColor, TextAlignH::Left, TextAlignV::Middle,
                        false);
            }
        }
    }

    // How much smaller a fitting label is drawn so its text stays inside its box.
    float FitScale(const TextBase& label, const Rect& rect) const {
        if (!label.fit || label.text.empty()) return 1.0f;
        constexpr float kSmallest = 0.5f;
        const float size = label.fontSize * scale;
        if (!label.wrap) {
            const float width = MeasureText(label.text, size).x;
            return width <= rect.width ? 1.0f : std::max(kSmallest, rect.width / width);
        }
        float fitted = 1.0f;
        while (fitted > kSmallest && MeasureText(label.text, size * fitted, rect.width).y > rect.height) fitted *= 0.9f;
        return std::max(kSmallest, fitted);
    }

    void AddText(const UiNode& node, const Rect& clip, const std::string& text, float fontSize, Color color,
                 TextAlignH alignH, TextAlignV alignV, bool wrap) {
        if (text.empty()) return;
        UiText item;
        item.rect = node.rect;
        item.fontSize = fontSize * scale;
        item.color = Faded(color, node.groups.alpha);
        item.alignH = alignH;
        item.alignV = alignV;
        item.wrap = wrap;
        item.clip = clip;
        if (item.color.a > 0.0f) list.AddUiText(item, text);
    }
};

}  // namespace

void UiSystem::BuildDrawList(DrawList& list) {
    Engine& engine = Engine::Current();
    CollectUiNodes(nodes_);
    hiddenCheckmarks_.clear();
    UiPainter painter{list, engine.System<DrawListBuilder>(), CanvasScale(engine.Display()), hiddenCheckmarks_};
    const std::vector<EnabledList::Entry>& drawables = drawables_.InHierarchyOrder();
    for (const UiNode& node : nodes_) {
        if (node.groups.alpha <= 0.0f) continue;
        if (node.clipped && (node.clip.width <= 0.0f || node.clip.height <= 0.0f)) continue;
        const uint64_t place = engine.HierarchyIndex(*node.object);
        const auto first = std::lower_bound(drawables.begin(), drawables.end(), place,
                                            [&engine](const EnabledList::Entry& e, uint64_t at) {
                                                return engine.HierarchyIndex(e.behaviour->Owner()) < at;
                                            });
        auto last = first;
        while (last != drawables.end() && &last->behaviour->Owner() == node.object) ++last;
        // Pointer and count: the browser build's C++ library has no span from two iterators.
        painter.Paint(node, std::span<const EnabledList::Entry>(drawables.data() + (first - drawables.begin()), static_cast<size_t>(last - first)));
    }
    nodes_.clear();  // the nodes point into the scene, which changes before the next frame
}

}  // namespace pf
