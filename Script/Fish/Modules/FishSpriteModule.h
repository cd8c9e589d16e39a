#pragma once
// A fish's tint: at each spawn the head and then, in a separate draw, the tail get a random colour
// from hue, saturation and value ranges; back in the pool both are white again, whatever the
// template authored, so a pooled fish never carries a tint into its next life.
#include "Script/Fish/Modules/FishModule.h"
#include "platform/core/object.h"
#include "platform/core/serialize_fwd.h"
#include "platform/math/color.h"
#include "platform/render/sprite.h"

namespace deepline {

class FishSpriteModule final : public FishModule {
public:
    pf::Handle<pf::SpriteRenderer> Fish_Head;
    pf::Handle<pf::SpriteRenderer> Fish_Tail;
    bool randomizeColor = true;
    float minHue = 0.0f;
    float maxHue = 1.0f;
    float minSaturation = 0.65f;
    float maxSaturation = 1.0f;
    float minValue = 0.75f;
    float maxValue = 1.0f;

    static void DescribeFields(pf::FieldList<FishSpriteModule>& f);

    void ApplyColor(const pf::Color& headColor, const pf::Color& tailColor);

    void OnPoolGet() override;
    void OnPoolReturn() override;

private:
    pf::Color DrawColor() const;
};

}  // namespace deepline
