/*
 * Each tick maps the target's height to a brightness and writes it into the sprite's colour;
 * OnCreate fills in unset handles first.
 */
#include "Script/Env/DarkSea.h"

#include <algorithm>

#include "platform/math/color.h"

namespace deepline {

void DarkSea::OnCreate() {
    if (!target) target = &Owner();
    if (!seaRenderer) seaRenderer = Owner().GetBehaviour<pf::SpriteRenderer>();
}

float DarkSea::BrightnessAt(float y) const {
    // Equal heights would divide by zero and give the minimum instead. With the defaults, y of -25
    // gives 0.6.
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
