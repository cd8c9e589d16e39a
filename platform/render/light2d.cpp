/*
 * Computes on the CPU the light sum that the fragment shader's lightAt does per pixel, so the two
 * formulas must change together. Unlit scenes give white, which leaves a multiplied colour
 * unchanged.
 */
#include "platform/render/light2d.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace pf {

float LightFalloff(float distance, float innerRadius, float outerRadius) {
    // Testing the inner radius first makes outer <= inner a hard edge and keeps the divisor below
    // positive. With radii 1 and 3, distance 2.5 gives t = 0.25 and a falloff of 0.15625.
    if (distance <= innerRadius) return 1.0f;
    if (distance >= outerRadius) return 0.0f;
    const float t = (outerRadius - distance) / (outerRadius - innerRadius);
    return t * t * (3.0f - 2.0f * t);
}

Color LightMapAt(const LightingItem& lighting, Vec2 worldPoint) {
    if (!lighting.lit) return Color{1.0f, 1.0f, 1.0f, 1.0f};
    const float g = lighting.globalIntensity;
    float r = lighting.globalColor.r * g;
    float gr = lighting.globalColor.g * g;
    float b = lighting.globalColor.b * g;
    for (const PointLightItem& light : lighting.pointLights) {
        const float f = light.intensity * LightFalloff(glm::distance(worldPoint, light.position), light.innerRadius,
                                                       light.outerRadius);
        r += light.color.r * f;
        gr += light.color.g * f;
        b += light.color.b * f;
    }
    return Color{std::clamp(r, 0.0f, 1.0f), std::clamp(gr, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f), 1.0f};
}

}  // namespace pf
