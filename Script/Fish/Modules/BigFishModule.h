#pragma once
// A big fish: at each spawn it draws a size from a distribution curve, grows into it with a short
// out-back tween (the tween's target is this module, so the pool return can kill exactly its own
// tweens) and raises its fish's price with the size. Back in the pool it stands at the scale and
// price it had at initialisation, even when pooled mid-tween.
#include <cstdint>

#include "Script/Fish/Modules/FishModule.h"
#include "platform/core/serialize_fwd.h"
#include "platform/math/curve.h"
#include "platform/math/vector.h"

namespace deepline {

class BigFishModule : public FishModule {
public:
    float minScaleOffset = 0.0f;
    float maxScaleOffset = 1.0f;
    // Half of all draws give at most 0.12; one in twenty gives more than 0.55.
    pf::Curve sizeDistributionCurve{{{0.0f, 0.0f, 0.0f, 0.0f},
                                     {0.5f, 0.12f, 0.0f, 0.0f},
                                     {0.8f, 0.28f, 0.0f, 0.0f},
                                     {0.95f, 0.55f, 0.0f, 0.0f},
                                     {1.0f, 1.0f, 0.0f, 0.0f}}};
    float priceSensitivity = 1.0f;
    float scaleAnimDuration = 0.3f;

    static void DescribeFields(pf::FieldList<BigFishModule>& f);

    const pf::Vec3& OriginalScale() const { return originalScale; }
    int32_t OriginalPrice() const { return originalPrice; }

    void OnInit() override;
    void OnPoolGet() override;
    void OnPoolReturn() override;

private:
    pf::Vec3 originalScale{1.0f};
    int32_t originalPrice = 10;
};

}  // namespace deepline
