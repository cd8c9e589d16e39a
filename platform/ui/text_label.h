#pragma once
// Text labels. TextLabel and LegacyTextLabel behave alike but are two distinct types, so that
// code looking for one kind never finds the other; TextBase finds either.
// Texts do not catch the pointer by default (a label on a button leaves the button clickable).
#include <string>

#include "platform/core/serialize_fwd.h"
#include "platform/ui/graphic.h"

namespace pf {

class TextBase : public UiGraphic {
public:
    static void DescribeFields(FieldList<TextBase>& f);
    TextBase() { raycastTarget = false; }

    std::string text;
    float fontSize = 36.0f;  // reference units
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    bool wrap = true;
    // Drawn smaller, down to half its size, when the text would not fit its box (a long
    // translation, a big number).
    bool fit = false;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
};

class TextLabel final : public TextBase {
public:
    static void DescribeFields(FieldList<TextLabel>& f);
};
class LegacyTextLabel final : public TextBase {
public:
    static void DescribeFields(FieldList<LegacyTextLabel>& f);
};

}  // namespace pf
