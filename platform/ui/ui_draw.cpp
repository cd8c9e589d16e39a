// The UI layer of the draw list: every shown graphic of the UI trees, back to front.
#include <algorithm>

#include "platform/render/draw_list.h"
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

    void Paint(const UiNode& node) {
        const SceneObject& object = *node.object;
        const Rect clip = node.clipped ? node.clip : Rect{};
        for (const auto& b : object.Behaviours()) {
            if (!b->Enabled()) continue;
            if (const auto* toggle = dynamic_cast<const Toggle*>(b.get()); toggle && !toggle->isOn && toggle->checkmark)
                hiddenCheckmarks.push_back(toggle->checkmark.Id());
            if (std::find(hiddenCheckmarks.begin(), hiddenCheckmarks.end(), b->Id()) != hiddenCheckmarks.end()) continue;
            if (const auto* image = dynamic_cast<const Image*>(b.get())) {
                UiRect item;
                item.rect = FilledRect(node.rect, image->fillAmount, image->fillDirection);
                item.color = Faded(Tinted(image->color, object), node.groups.alpha);
                item.shape = image->shape;
                if (image->shape == Shape::Texture && !image->sprite.empty())
                    item.texture = builder.InternTexture(image->sprite);
                item.cornerRadius = image->cornerRadius * scale;
                item.clip = clip;
                if (item.color.a > 0.0f) list.AddUiRect(item);
            } else if (const auto* label = dynamic_cast<const TextBase*>(b.get())) {
                AddText(node, clip, label->text, label->fontSize, label->color, label->alignH, label->alignV, label->wrap);
            } else if (const auto* field = dynamic_cast<const InputField*>(b.get())) {
                AddText(node, clip, field->text, field->fontSize, field->textColor, TextAlignH::Left, TextAlignV::Middle,
                        false);
            }
        }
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
    for (const UiNode& node : nodes_) {
        if (node.groups.alpha <= 0.0f) continue;
        if (node.clipped && (node.clip.width <= 0.0f || node.clip.height <= 0.0f)) continue;
        painter.Paint(node);
    }
    nodes_.clear();  // the nodes point into the scene, which changes before the next frame
}

}  // namespace pf
