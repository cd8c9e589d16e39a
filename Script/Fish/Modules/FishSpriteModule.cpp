/*
 * Tints both sprites at pool get and resets them at pool return, skipping either renderer that is
 * missing.
 */
#include "Script/Fish/Modules/FishSpriteModule.h"

#include "Script/Fish/Fish.h"
#include "platform/math/random.h"

namespace deepline {

pf::Color FishSpriteModule::DrawColor() const {
    return pf::GlobalRandom().ColorHSV(minHue, maxHue, minSaturation, maxSaturation, minValue, maxValue);
}

void FishSpriteModule::OnPoolGet() {
    if (!randomizeColor) return;
    // Two named locals fix the order of the draws; as call arguments, head and tail could be drawn
    // from the shared random sequence in either order.
    const pf::Color head = DrawColor();
    const pf::Color tail = DrawColor();
    ApplyColor(head, tail);
}

void FishSpriteModule::OnPoolReturn() { ApplyColor(pf::Color{}, pf::Color{}); }

void FishSpriteModule::ApplyColor(const pf::Color& headColor, const pf::Color& tailColor) {
    if (pf::SpriteRenderer* head = Fish_Head.Get()) head->color = headColor;
    if (pf::SpriteRenderer* tail = Fish_Tail.Get()) tail->color = tailColor;
}

}  // namespace deepline
