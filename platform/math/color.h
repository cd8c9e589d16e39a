#pragma once
// Colours as four floats, and their hue / saturation / value form.

namespace pf {

// A colour with red, green, blue and alpha; channels may exceed 1 (over-bright tints).
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;
};

// Hue, saturation and value of a colour, each from 0 to 1 (hue 1 wraps to 0).
// Alpha is ignored. A value above 1 comes out above 1.
void ColorToHSV(const Color& color, float& h, float& s, float& v);

// The opaque colour of a hue, saturation and value. Hue wraps around 1, saturation is
// clamped to 0..1. The value is kept as it is, so a value above 1 gives channels above 1,
// unless clampValue is set, which clamps every channel to 0..1.
Color ColorFromHSV(float h, float s, float v, bool clampValue = false);

}  // namespace pf
