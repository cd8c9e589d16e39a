#pragma once
// 2D lights. The world is multiplied by a light map: the global light's intensity (times its
// colour) plus, for each point light, intensity x colour x falloff, each channel clamped to 0..1.
// The falloff is 1 up to the inner radius, 0 from the outer radius on, and a smoothstep between.
// The behaviour's enabled flag switches a light on and off. Several global lights add up.
#include <span>

#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/draw_list.h"

namespace pf {

enum class LightType { Global, Point };

}  // namespace pf

template <>
struct pf::EnumNames<pf::LightType> {
    static constexpr pf::EnumName<pf::LightType> values[] = {{"Global", pf::LightType::Global},
                                                             {"Point", pf::LightType::Point}};
};

namespace pf {

class Light2D : public Behaviour {
public:
    static void DescribeFields(FieldList<Light2D>& f);

    LightType lightType = LightType::Point;
    float intensity = 1.0f;
    float innerRadius = 0.0f;  // world units, point lights only
    float outerRadius = 1.0f;
    Color color;
};

// 1 at or inside the inner radius, 0 at or beyond the outer radius, smoothstep between.
// An outer radius not above the inner one is a hard edge at the inner radius.
float LightFalloff(float distance, float innerRadius, float outerRadius);

// The light map's colour at a world point (alpha 1), as the renderer computes it per pixel.
Color LightMapAt(const LightingItem& lighting, Vec2 worldPoint);

}  // namespace pf
