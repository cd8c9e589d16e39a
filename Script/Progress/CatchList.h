#pragma once
// The round's catch on the result panel: one row a kind, in the order first landed, with the
// kind's drawing, its name and count ("Sardine ×3") and what it paid; rows that do not fit give
// way to one "and N more" line, and an empty round says so. The rows are made anew under the
// panel's list object each time the panel is shown.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/draw_list.h"

namespace pf {
class Transform;
}

namespace deepline {

// A landed fish as the list shows it.
struct CaughtFish {
    std::string kind;
    int32_t price = 0;
    std::string sprite;  // its art, when it has one
    pf::Shape shape = pf::Shape::Rectangle;
    pf::Color color{1.0f};
};

// Replaces the rows under `list` (a layout rectangle of fixed size) with the catch.
void ShowCatchList(pf::Transform& list, const std::vector<CaughtFish>& catchOfRound);

}  // namespace deepline
