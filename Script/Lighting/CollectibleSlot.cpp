#include "Script/Lighting/CollectibleSlot.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"

namespace deepline {

void CollectibleSlot::OnFirstFrame() {
    wasInSight = InSight();
    if (!current) MaybeFill();
}

bool CollectibleSlot::InSight() const {
    const pf::Camera* camera = pf::Camera::Main();
    return camera && std::fabs(GetTransform().Position().y - camera->GetTransform().Position().y) <= refillDistance;
}

void CollectibleSlot::OnTick() {
    const bool inSight = InSight();
    if (wasInSight && !inSight && !current) MaybeFill();
    wasInSight = inSight;
}

void CollectibleSlot::MaybeFill() {
    if (!collectible) return;
    // A full chance needs no draw; Value() includes 1, so the draw alone would miss it now and then.
    if (fillChance < 1.0f && !(pf::GlobalRandom().Value() < fillChance)) return;
    current = pf::Engine::Current().Instantiate(*collectible, &GetTransform());
}

}  // namespace deepline
