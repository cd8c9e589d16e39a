/*
 * Rebuilds the result list at each call: the old children are destroyed, the fish are grouped by
 * kind, and rows are laid from the top edge down as far as the list's height allows. The groups
 * point into the caller's vector and are gone when the call returns; only the scene objects stay.
 * Each row is a line object with icon, name and price as its children, placed by Child and filled
 * by Label.
 */
#include "Script/Progress/CatchList.h"

#include <algorithm>

#include "Script/Progress/CatchLogPanel.h"
#include "Script/UI/Strings.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/io/format.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_rect.h"
#include "platform/ui/text_label.h"

namespace deepline {

namespace {

constexpr float kRowHeight = 52.0f;
constexpr float kIconWidth = 72.0f;
const pf::Color kRowNameColour{0.94f, 0.98f, 1.0f, 1.0f};
const pf::Color kPriceColour{1.0f, 0.8f, 0.28f, 1.0f};
const pf::Color kQuietColour{0.64f, 0.89f, 0.93f, 1.0f};

// The first fish of a kind lends the row its name and look. The pointer stays valid because the
// caller's vector is not changed during the call. The sum is 64 bits wide, so many 32-bit prices
// cannot overflow it.
struct Row {
    const CaughtFish* first;
    int count = 0;
    int64_t paid = 0;
};

pf::SceneObject& Child(pf::Transform& parent, const std::string& name, pf::Vec2 anchor, pf::Vec2 pivot, pf::Vec2 at,
                       pf::Vec2 size) {
    pf::SceneObject& object = *pf::Engine::Current().CreateObject(name, &parent);
    auto* rect = object.AddBehaviour<pf::LayoutRect>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return object;
}

pf::TextLabel& Label(pf::SceneObject& object, const std::string& text, float size, const pf::Color& colour,
                     pf::TextAlignH align) {
    auto* label = object.AddBehaviour<pf::TextLabel>();
    label->SetText(text);
    label->fontSize = size;
    label->color = colour;
    label->alignH = align;
    label->wrap = false;
    label->fit = true;
    return *label;
}

}  // namespace

void ShowCatchList(pf::Transform& list, const std::vector<CaughtFish>& catchOfRound) {
    pf::Engine& engine = pf::Engine::Current();
    // Counts down because each destruction shortens the child list at once; going up would skip
    // children. The test before the decrement also copes with an empty list, although the index is
    // unsigned.
    for (size_t i = list.ChildCount(); i-- > 0;) engine.DestroyNow(&list.Child(i)->Owner());
    const pf::LayoutRect* area = list.Owner().GetBehaviour<pf::LayoutRect>();
    if (!area) return;
    const pf::Vec2 size = area->sizeDelta;

    if (catchOfRound.empty()) {
        pf::SceneObject& empty = Child(list, "Empty", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {size.x, kRowHeight});
        Label(empty, strings::Text("result.empty"), 28.0f, kQuietColour, pf::TextAlignH::Center);
        return;
    }
    std::vector<Row> rows;
    for (const CaughtFish& fish : catchOfRound) {
        // A linear search keeps the rows in the order of first landing, which a sorted map would
        // lose.
        auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.first->kind == fish.kind; });
        if (row == rows.end()) row = rows.insert(rows.end(), Row{&fish});
        ++row->count;
        row->paid += fish.price;
    }
    const size_t fit = std::max<size_t>(1, static_cast<size_t>(size.y / kRowHeight));
    // When not all kinds fit, one place is given up for the closing line. A height of 260 fits 5
    // rows: 5 kinds all show, while 7 kinds show 4 rows and "More" stands for 3. If only one row
    // fits, several kinds leave just that line.
    const size_t shown = rows.size() <= fit ? rows.size() : fit - 1;
    for (size_t i = 0; i < shown; ++i) {
        const Row& row = rows[i];
        pf::SceneObject& line = Child(list, "Row_" + row.first->kind, {0.5f, 1.0f}, {0.5f, 1.0f},
                                      {0.0f, -kRowHeight * static_cast<float>(i)}, {size.x, kRowHeight});
        pf::SceneObject& icon = Child(line.GetTransform(), "Icon", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f},
                                      {kIconWidth, kRowHeight - 12.0f});
        auto* image = icon.AddBehaviour<pf::Image>();
        image->sprite = row.first->sprite;
        // A kind with art is drawn as a texture; without it, the plain shape stands in.
        image->shape = row.first->sprite.empty() ? row.first->shape : pf::Shape::Texture;
        image->color = row.first->color;
        image->raycastTarget = false;
        const std::string name = CatchLogPanel::DisplayName(row.first->kind);
        // The name starts after the icon and a gap of 14, and ends 6 short of the price column: in
        // a list 600 wide it runs from 86 to 444, and the price begins at 450.
        pf::SceneObject& title = Child(line.GetTransform(), "Name", {0.0f, 0.5f}, {0.0f, 0.5f}, {kIconWidth + 14.0f, 0.0f},
                                       {size.x - kIconWidth - 170.0f, kRowHeight});
        Label(title, row.count > 1 ? name + " ×" + std::to_string(row.count) : name, 30.0f, kRowNameColour,
              pf::TextAlignH::Left);
        pf::SceneObject& price = Child(line.GetTransform(), "Price", {1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f},
                                       {150.0f, kRowHeight});
        Label(price, pf::Format(strings::Text("result.price"), strings::Short(row.paid)), 30.0f, kPriceColour,
              pf::TextAlignH::Right);
    }
    if (shown < rows.size()) {
        pf::SceneObject& more = Child(list, "More", {0.5f, 1.0f}, {0.5f, 1.0f},
                                      {0.0f, -kRowHeight * static_cast<float>(shown)}, {size.x, kRowHeight});
        Label(more, pf::Format(strings::Text("result.more"), rows.size() - shown), 26.0f, kQuietColour,
              pf::TextAlignH::Center);
    }
}

}  // namespace deepline
