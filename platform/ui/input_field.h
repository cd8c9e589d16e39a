#pragma once
// Input fields: a line of text shown inside the field's rectangle.
#include <string>

#include "platform/core/serialize_fwd.h"
#include "platform/math/color.h"
#include "platform/ui/selectable.h"

namespace pf {

class InputField : public Selectable {
public:
    static void DescribeFields(FieldList<InputField>& f);
    std::string text;
    float fontSize = 36.0f;  // reference units
    Color textColor{0.0f, 0.0f, 0.0f, 1.0f};

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace pf
