/*
 * Shows one cell for each fish template, built at the first refresh and only refilled afterwards.
 * BuildCells lays out the grid and has BuildDrawing copy the sprites of a temporary fish into UI
 * images; Refresh then fills in texts and colours from the settings store. Each cell keeps its
 * images and their own colours at matching indices, so a silhouette can turn into the coloured
 * fish without a rebuild. Object names made from the kind tie the two steps together, as Refresh
 * addresses its labels by them.
 */
#include "Script/Progress/CatchLogPanel.h"

#include <algorithm>
#include <limits>

#include <glm/common.hpp>

#include "Script/Progress/CatchLog.h"
#include "Script/UI/Strings.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/io/format.h"
#include "platform/io/settings_store.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_rect.h"
#include "platform/ui/text_label.h"

namespace deepline {

namespace {

constexpr float kDrawingShare = 0.58f;  // of a cell's height, above the name and the counts
constexpr float kCellPadding = 10.0f;
const pf::Color kCellColour{0.063f, 0.188f, 0.302f, 0.94f};  // as the shop's rows
const pf::Color kNameColour{0.94f, 0.98f, 1.0f, 1.0f};
const pf::Color kCountColour{1.0f, 0.8f, 0.28f, 1.0f};

// A sprite of the fish, in the fish's own units.
struct FlatSprite {
    // Points into the temporary fish, so it must not be used after BuildDrawing destroys that
    // instance.
    const pf::SpriteRenderer* sprite;
    pf::Vec2 centre;
    pf::Vec2 size;
};

// The sprite's place and size relative to the fish's root, through the scales above it.
FlatSprite Flatten(const pf::SpriteRenderer& sprite, const pf::Transform& root) {
    // Walks from the sprite up to the root, whose own transform is left out. A sprite of size 2 at
    // x 1, under a parent at x 3 with scale 2, ends at 3 + 1 * 2 = 5 with size 4. Only positions
    // and scales enter; the absolute value undoes the negative size of a mirrored part.
    const pf::Transform* t = &sprite.Owner().GetTransform();
    pf::Vec2 centre(0.0f);
    pf::Vec2 size = sprite.size;
    for (; t && t != &root; t = t->Parent()) {
        const pf::Vec2 scale(t->LocalScale());
        centre = pf::Vec2(t->LocalPosition()) + centre * scale;
        size *= scale;
    }
    return {&sprite, centre, glm::abs(size)};
}

pf::SceneObject& AddChild(const std::string& name, pf::Transform& parent) {
    return *pf::Engine::Current().CreateObject(name, &parent);
}

pf::LayoutRect& Place(pf::SceneObject& object, pf::Vec2 anchor, pf::Vec2 pivot, pf::Vec2 position, pf::Vec2 size) {
    auto* rect = object.AddBehaviour<pf::LayoutRect>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return *rect;
}

void AddLabel(pf::SceneObject& object, float fontSize, const pf::Color& colour) {
    auto* label = object.AddBehaviour<pf::TextLabel>();
    label->fontSize = fontSize;
    label->color = colour;
    label->wrap = false;
    label->fit = true;
}

}  // namespace

std::string CatchLogPanel::DisplayName(const std::string& kind) {
    const size_t cut = kind.rfind('_');
    // Keeps what follows the last underscore, so "Fish_Sardine" gives "Sardine"; a name without
    // one, or ending in one, stays whole. This is only the fallback, as the text table is asked
    // first, with the full kind.
    const std::string plain = cut == std::string::npos || cut + 1 == kind.size() ? kind : kind.substr(cut + 1);
    return strings::TextOr("fish." + kind, plain);
}

void CatchLogPanel::OnLanguageChanged() {
    // Before the first build there are no labels to reword, and the first Refresh takes the texts
    // of that moment.
    if (built_) Refresh();
}

void CatchLogPanel::Refresh() {
    if (!built_) BuildCells();
    const pf::SettingsStore* store = pf::SettingsStore::Current();
    SetText("DeepestDive", pf::Format(strings::Text("catchlog.deepest"), DeepestDive(store)));
    for (const Cell& cell : cells_) {
        const CatchEntry entry = CatchOf(store, cell.kind);
        const bool caught = entry.count > 0;
        SetText("Name_" + cell.kind, DisplayName(cell.kind));
        SetText("Count_" + cell.kind, pf::Format(strings::Text("catchlog.count"), strings::Short(entry.count),
                                                 strings::Short(entry.bestPrice)));
        for (size_t i = 0; i < cell.drawing.size(); ++i) {
            pf::Image* image = cell.drawing[i].Get();
            // The handle yields null once its image is gone; that part is skipped, and the index
            // still matches the other colours.
            if (!image) continue;
            // The part's own alpha is kept as a factor, so translucent parts stay fainter in the
            // silhouette: 0.8 times 0.5 gives 0.4.
            image->color = caught ? cell.colours[i] : pf::Color{silhouetteColor.r, silhouetteColor.g, silhouetteColor.b,
                                                                  silhouetteColor.a * cell.colours[i].a};
        }
    }
}

void CatchLogPanel::BuildCells() {
    // Set before the early returns, so a build that finds no grid or no templates is not tried
    // again at each refresh.
    built_ = true;
    pf::Transform* gridAt = Owner().GetTransform().Find(gridPath);
    pf::SceneObject* grid = gridAt ? &gridAt->Owner() : nullptr;
    const pf::LayoutRect* gridRect = grid ? grid->GetBehaviour<pf::LayoutRect>() : nullptr;
    if (!gridRect) return;

    std::vector<const pf::Template*> kinds;
    // Empty references are dropped before the layout, so they leave no holes in the grid.
    for (const pf::TemplateRef& fish : fishTemplates)
        if (fish) kinds.push_back(fish.get());
    if (kinds.empty()) return;
    // At least one column, because the count is a divisor below.
    const int cols = std::max(columns, 1);
    // Rounds up so that a partly filled last row counts: 7 kinds in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const int rows = (static_cast<int>(kinds.size()) + cols - 1) / cols;
    const pf::Vec2 gridSize = gridRect->sizeDelta;
    // The gaps are taken off before dividing: a width of 620 with 3 columns and a spacing of 10
    // leaves 600, so 200 for each cell.
    const pf::Vec2 cellSize((gridSize.x - cellSpacing * static_cast<float>(cols - 1)) / static_cast<float>(cols),
                            (gridSize.y - cellSpacing * static_cast<float>(rows - 1)) / static_cast<float>(rows));

    const size_t perRow = static_cast<size_t>(cols);
    for (size_t i = 0; i < kinds.size(); ++i) {
        const pf::Template& fish = *kinds[i];
        Cell cell;
        // The template's root name is also the key of the catch log, so renaming a template parts
        // it from its stored records.
        cell.kind = fish.root.name;
        // Measured from the grid's top left corner, with y going negative downwards: with 3
        // columns, index 4 lands in the second column of the second row.
        const pf::Vec2 at(static_cast<float>(i % perRow) * (cellSize.x + cellSpacing),
                          -static_cast<float>(i / perRow) * (cellSize.y + cellSpacing));
        pf::SceneObject& box = AddChild("Cell_" + cell.kind, grid->GetTransform());
        Place(box, {0.0f, 1.0f}, {0.0f, 1.0f}, at, cellSize);
        auto* backing = box.AddBehaviour<pf::Image>();
        backing->shape = pf::Shape::RoundedRect;
        backing->cornerRadius = 20.0f;
        backing->color = kCellColour;
        backing->raycastTarget = false;

        const float drawingHeight = cellSize.y * kDrawingShare;
        pf::SceneObject& drawing = AddChild("Drawing_" + cell.kind, box.GetTransform());
        pf::LayoutRect& area = Place(drawing, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kCellPadding},
                                     {cellSize.x - 2.0f * kCellPadding, drawingHeight - kCellPadding});
        BuildDrawing(fish, area, cell);

        // The two text lines share the height below the drawing, the name above the count: a cell
        // 200 high gives 116 to the drawing and 42 to each line.
        const float textHeight = (cellSize.y - drawingHeight) / 2.0f;
        pf::SceneObject& name = AddChild("Name_" + cell.kind, box.GetTransform());
        Place(name, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, textHeight}, {cellSize.x - kCellPadding, textHeight});
        AddLabel(name, 26.0f, kNameColour);
        pf::SceneObject& count = AddChild("Count_" + cell.kind, box.GetTransform());
        Place(count, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {cellSize.x - kCellPadding, textHeight});
        AddLabel(count, 20.0f, kCountColour);
        cells_.push_back(std::move(cell));
    }
    // Has to follow the loop, when all the labels exist that Refresh will address by name.
    RefreshUIComponents();
}

void CatchLogPanel::BuildDrawing(const pf::Template& fish, pf::LayoutRect& area, Cell& cell) {
    pf::Engine& engine = pf::Engine::Current();
    pf::SceneObject* holder = engine.CreateObject("FishDrawingSource", &Owner().GetTransform());
    // Must precede Instantiate, so that the fish is created under an inactive parent and never
    // starts.
    holder->SetActive(false);  // nothing of the fish runs: it is only read
    pf::SceneObject* instance = engine.Instantiate(fish, &holder->GetTransform());

    std::vector<FlatSprite> sprites;
    // Starts inside out, so the first sprite sets both corners. A fish with no sprites, or only
    // glows, leaves low above high, and the check further down then skips the drawing.
    pf::Vec2 low(std::numeric_limits<float>::max());
    pf::Vec2 high(-std::numeric_limits<float>::max());
    for (const pf::SpriteRenderer* sprite : instance->GetBehavioursInChildren<pf::SpriteRenderer>(true)) {
        const FlatSprite flat = Flatten(*sprite, instance->GetTransform());
        // A soft glow may spill over the cell; the fish itself decides the fit.
        if (sprite->shape != pf::Shape::Glow) {
            low = glm::min(low, flat.centre - flat.size * 0.5f);
            high = glm::max(high, flat.centre + flat.size * 0.5f);
        }
        sprites.push_back(flat);
    }
    // The images are created in this order. The stable sort keeps parts with equal sorting order
    // as they were found in the fish.
    std::stable_sort(sprites.begin(), sprites.end(), [](const FlatSprite& a, const FlatSprite& b) {
        return a.sprite->sortingOrder < b.sprite->sortingOrder;
    });
    if (!sprites.empty() && low.x <= high.x) {
        // The floor keeps a fish without width or height from causing a division by zero.
        const pf::Vec2 extent = glm::max(high - low, pf::Vec2(1e-3f));
        // The smaller ratio fits both directions without distortion: a 6 by 2 fish in an area of
        // 180 by 100 allows 30 and 50, and at 30 it fills 180 by 60.
        const float scale = std::min(area.sizeDelta.x / extent.x, area.sizeDelta.y / extent.y);
        const pf::Vec2 middle = (low + high) * 0.5f;
        int part = 0;
        for (const FlatSprite& flat : sprites) {
            pf::SceneObject& piece = AddChild("Part" + std::to_string(part++), area.Owner().GetTransform());
            // Subtracting the middle of the bounds centres the fish, wherever its root lies.
            Place(piece, {0.5f, 0.5f}, {0.5f, 0.5f}, (flat.centre - middle) * scale, flat.size * scale);
            auto* image = piece.AddBehaviour<pf::Image>();
            image->shape = flat.sprite->shape;
            image->sprite = flat.sprite->Sprite();
            if (!image->sprite.empty()) image->shape = pf::Shape::Texture;
            image->cornerRadius = flat.sprite->cornerRadius * scale;
            image->color = flat.sprite->color;
            image->raycastTarget = false;
            // Image and colour are added as a pair, since Refresh uses one index for both.
            cell.drawing.emplace_back(image);
            cell.colours.push_back(flat.sprite->color);
        }
    }
    // Comes last because the flattened sprites point into the fish under this holder; the images
    // above hold copies of what they need.
    engine.DestroyNow(holder);
}

}  // namespace deepline
