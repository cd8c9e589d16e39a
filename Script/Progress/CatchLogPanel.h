#pragma once
// The catch log over the main menu: every fish kind of `fishTemplates` in a grid of cells, each
// with the kind's drawing, its name and its counts ("Count_<kind>": "Caught: 3  Best: 25", big numbers shortened), and the
// deepest dive ever ("DeepestDive"). A kind never caught is drawn as a dark silhouette.
//
// The drawing is the fish template's own sprites: the template is instanced once under an inactive
// holder (so no fish behaviour runs), each sprite's shape, texture, colour, size and place relative
// to the fish are copied into UI images, scaled so the fish (its soft glows aside) fits the cell, in
// sorting order, and the instance is destroyed. Rotation and mirroring of single sprites are not
// carried over. The cells are built on the first Refresh and only recoloured and relabelled later.
#include <string>
#include <vector>

#include "Script/UI/MenuPanel.h"
#include "platform/core/object.h"
#include "platform/core/template.h"
#include "platform/core/serialize_fwd.h"
#include "platform/math/color.h"

namespace pf {
class Image;
class LayoutRect;
}  // namespace pf

namespace deepline {

class CatchLogPanel final : public MenuPanel {
public:
    // The kinds the log lists, in order.
    std::vector<pf::TemplateRef> fishTemplates;
    // The panel's object (a layout rectangle with fixed anchors) the cells fill, as a child path.
    std::string gridPath = "Card/Grid";
    int columns = 3;
    float cellSpacing = 12.0f;  // reference units between cells
    pf::Color silhouetteColor{0.02f, 0.05f, 0.09f, 1.0f};

    static void DescribeFields(pf::FieldList<CatchLogPanel>& f);

    void Refresh() override;

    // The name shown for a kind: the string tables' "fish.<kind>", else its template name without a
    // group prefix ("Bonus_Lullfin" -> "Lullfin").
    static std::string DisplayName(const std::string& kind);

protected:
    void OnLanguageChanged() override;

private:
    struct Cell {
        std::string kind;
        std::vector<pf::Handle<pf::Image>> drawing;
        std::vector<pf::Color> colours;  // the drawing's own colours, for kinds that were caught
    };

    void BuildCells();
    void BuildDrawing(const pf::Template& fish, pf::LayoutRect& area, Cell& cell);

    std::vector<Cell> cells_;
    bool built_ = false;
};

}  // namespace deepline
