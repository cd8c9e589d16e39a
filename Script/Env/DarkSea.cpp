#include "Script/Env/DarkSea.h"

#include <algorithm>

#include "platform/core/serialize.h"
#include "platform/math/color.h"

namespace deepline {

void DarkSea::DescribeFields(pf::FieldList<DarkSea>& f) {
    f.Field("target", &DarkSea::target)
        .Field("seaRenderer", &DarkSea::seaRenderer)
        .Field("brightY", &DarkSea::brightY)
        .Field("darkY", &DarkSea::darkY)
        .Field("minBrightness", &DarkSea::minBrightness)
        .Field("maxBrightness", &DarkSea::maxBrightness);
}
void DarkSea::OnCreate() {
    if (!target) target = &Owner();
    if (!seaRenderer) seaRenderer = Owner().GetBehaviour<pf::SpriteRenderer>();
}

float DarkSea::BrightnessAt(float y) const {
    const float t = darkY == brightY ? 0.0f : std::clamp((y - darkY) / (brightY - darkY), 0.0f, 1.0f);
    return minBrightness + t * (maxBrightness - minBrightness);
}

void DarkSea::OnTick() {
    pf::SpriteRenderer* sprite = seaRenderer.Get();
    if (!target || !sprite) return;
    float h, s, v;
    pf::ColorToHSV(sprite->color, h, s, v);
    sprite->color = pf::ColorFromHSV(h, s, BrightnessAt(target->GetTransform().Position().y));
}

}  // namespace deepline
