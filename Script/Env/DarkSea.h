#pragma once
// Shades the sea sprite by a target's height: brightest at and above brightY, darkest at and
// below darkY, linear between. Only the colour's value changes; hue and saturation are re-read
// from the sprite's current colour every frame, and the colour comes out opaque.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/serialize_fwd.h"
#include "platform/render/sprite.h"

namespace deepline {

class DarkSea : public pf::Behaviour {
public:
    static void DescribeFields(pf::FieldList<DarkSea>& f);

    pf::Handle<pf::SceneObject> target;          // none: the sea object itself
    pf::Handle<pf::SpriteRenderer> seaRenderer;  // none: the sprite on the sea object
    float brightY = 0.0f;
    float darkY = -50.0f;
    float minBrightness = 0.2f;
    float maxBrightness = 1.0f;

    // The brightness for a target at height y.
    float BrightnessAt(float y) const;

protected:
    void OnCreate() override;
    void OnTick() override;
};

}  // namespace deepline
