/*
 * Converts between RGB and hue, saturation and value by cutting the hue circle into six sectors.
 * Both directions number them alike, with red at 0, green at 2 and blue at 4, so a hue from one
 * can be fed to the other.
 */
#include "platform/math/color.h"

#include <algorithm>
#include <cmath>

namespace pf {

void ColorToHSV(const Color& color, float& h, float& s, float& v) {
    const float maxChannel = std::max({color.r, color.g, color.b});
    const float minChannel = std::min({color.r, color.g, color.b});
    const float spread = maxChannel - minChannel;
    v = maxChannel;
    s = maxChannel > 0.0f ? spread / maxChannel : 0.0f;
    // A grey has no hue, and the divisions below would divide by zero.
    if (spread <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;  // position on the six-sector hue wheel, 0..6
    if (maxChannel == color.r) {
        sector = (color.g - color.b) / spread;
    } else if (maxChannel == color.g) {
        sector = 2.0f + (color.b - color.r) / spread;
    } else {
        sector = 4.0f + (color.r - color.g) / spread;
    }
    // Only the red branch can go negative, when blue exceeds green: (1, 0, 0.5) gives -0.5, which
    // becomes 5.5.
    if (sector < 0.0f) sector += 6.0f;
    h = sector / 6.0f;
    if (h >= 1.0f) h = 0.0f;
}

Color ColorFromHSV(float h, float s, float v, bool clampValue) {
    s = std::clamp(s, 0.0f, 1.0f);
    if (!std::isfinite(h)) h = 0.0f;  // keeps the sector cast below defined
    // Subtracting the floor wraps negative hues too: -0.25 becomes 0.75, so wheel is 4.5, sector 4
    // and f 0.5.
    const float wheel = (h - std::floor(h)) * 6.0f;
    const int sector = static_cast<int>(wheel) % 6;  // wheel may round up to exactly 6
    const float f = wheel - std::floor(wheel);
    // Within a sector p is the lowest channel, q falls from v towards p, and t rises from p
    // towards v.
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    Color c;
    switch (sector) {
        case 0: c = {v, t, p, 1.0f}; break;
        case 1: c = {q, v, p, 1.0f}; break;
        case 2: c = {p, v, t, 1.0f}; break;
        case 3: c = {p, q, v, 1.0f}; break;
        case 4: c = {t, p, v, 1.0f}; break;
        default: c = {v, p, q, 1.0f}; break;
    }
    if (clampValue) {
        c.r = std::clamp(c.r, 0.0f, 1.0f);
        c.g = std::clamp(c.g, 0.0f, 1.0f);
        c.b = std::clamp(c.b, 0.0f, 1.0f);
    }
    return c;
}

}  // namespace pf
