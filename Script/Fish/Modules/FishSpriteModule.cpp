#include "Script/Fish/Modules/FishSpriteModule.h"

#include "Script/Fish/Fish.h"
#include "platform/core/serialize.h"
#include "platform/math/random.h"

namespace deepline {

void FishSpriteModule::DescribeFields(pf::FieldList<FishSpriteModule>& f) {
    f.Field("Fish_Head", &FishSpriteModule::Fish_Head)
        .Field("Fish_Tail", &FishSpriteModule::Fish_Tail)
        .Field("randomizeColor", &FishSpriteModule::randomizeColor)
        .Field("minHue", &FishSpriteModule::minHue)
        .Field("maxHue", &FishSpriteModule::maxHue)
        .Field("minSaturation", &FishSpriteModule::minSaturation)
        .Field("maxSaturation", &FishSpriteModule::maxSaturation)
        .Field("minValue", &FishSpriteModule::minValue)
        .Field("maxValue", &FishSpriteModule::maxValue);
}
pf::Color FishSpriteModule::DrawColor() const {
    return pf::GlobalRandom().ColorHSV(minHue, maxHue, minSaturation, maxSaturation, minValue, maxValue);
}

void FishSpriteModule::OnPoolGet() {
    if (!randomizeColor) return;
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
