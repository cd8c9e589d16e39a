#include "Script/Fish/Modules/BigFishModule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Script/Fish/Fish.h"
#include "platform/math/random.h"
#include "platform/tween/tween.h"

namespace deepline {

namespace {

// The price of a fish of `originalPrice` grown by `offset`: computed in single precision, rounded
// half to even, never below 1.
int32_t PriceFor(float offset, float priceSensitivity, int32_t originalPrice) {
    const float price = (offset * priceSensitivity + 1.0f) * static_cast<float>(originalPrice);
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double rounded = std::nearbyint(static_cast<double>(price));
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    if (!(rounded >= 1.0)) return 1;  // also NaN
    return rounded >= kMax ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(rounded);
}

}  // namespace

void BigFishModule::OnInit() {
    originalScale = GetTransform().LocalScale();
    originalPrice = Owner() ? Owner()->FishPrice() : 10;
}

void BigFishModule::OnPoolGet() {
    const float t = pf::GlobalRandom().Value();
    const float a = std::clamp(sizeDistributionCurve.Evaluate(t), 0.0f, 1.0f);
    const float offset = minScaleOffset + (maxScaleOffset - minScaleOffset) * a;
    pf::Transform& transform = GetTransform();
    transform.SetLocalScale(pf::Vec3(0.0f));
    pf::Tweens()
        .ScaleTo(transform, originalScale * (1.0f + offset), scaleAnimDuration)
        .SetEase(pf::Ease::OutBack)
        .SetTarget(this);
    if (Fish* fish = Owner()) fish->SetFishPrice(PriceFor(offset, priceSensitivity, originalPrice));
}

void BigFishModule::OnPoolReturn() {
    pf::Tweens().KillTweensOf(this);
    GetTransform().SetLocalScale(originalScale);
    if (Fish* fish = Owner()) fish->SetFishPrice(originalPrice);
}

}  // namespace deepline
