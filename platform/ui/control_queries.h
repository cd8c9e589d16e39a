#pragma once
// What scripted runs ask of the UI: where to tap a button, and what a text shows.
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/vector.h"

namespace pf {

// The screen centre (pixels, origin bottom-left, y up) of the first button or toggle of this name, in
// hierarchy order, that a tap at its centre would click: active, interactable, drawn with some
// alpha, and front-most there. None when no such button exists.
std::optional<Vec2> FindButtonScreenCenter(std::string_view name);

// The text of the first text label, legacy text label or input field of this name, in hierarchy
// order, that is active and shown (its visibility groups' alpha above 0). None when none is.
std::optional<std::string> ReadControlText(std::string_view name);

}  // namespace pf
