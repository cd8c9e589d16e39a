#pragma once
// UI graphics: what the UI layer draws. Each needs a layout rectangle on its object to show.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/serialize_fwd.h"
#include "platform/math/color.h"
#include "platform/render/draw_list.h"

namespace pf {

class UiGraphic : public Behaviour {
public:
    static void DescribeFields(FieldList<UiGraphic>& f);
    Color color;
    // Whether the pointer can land on this graphic (and so reach the controls above it).
    bool raycastTarget = true;
};

// How much of an image is drawn, for bars.
enum class FillDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Image : public UiGraphic {
public:
    static void DescribeFields(FieldList<Image>& f);
    // Art by asset path (e.g. "art/icons/coin.svg") from the sprite atlas; the built-in shape is
    // drawn without art, or when the atlas lacks it.
    Shape shape = Shape::Rectangle;
    std::string sprite;
    float cornerRadius = 0.0f;  // reference units, for Shape::RoundedRect
    // 1 draws the whole image; less draws that fraction of it along fillDirection.
    float fillAmount = 1.0f;
    FillDirection fillDirection = FillDirection::LeftToRight;
};

template <>
struct EnumNames<FillDirection> {
    static constexpr EnumName<FillDirection> values[] = {{"LeftToRight", FillDirection::LeftToRight},
                                                         {"RightToLeft", FillDirection::RightToLeft},
                                                         {"BottomToTop", FillDirection::BottomToTop},
                                                         {"TopToBottom", FillDirection::TopToBottom}};
};

// The part of `rect` an image with this fill shows.
Rect FilledRect(const Rect& rect, float fillAmount, FillDirection direction);

}  // namespace pf
