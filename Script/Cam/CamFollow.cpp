/*
 * Eases this object's height toward the target's each late tick, leaving x and z as they are;
 * m_VelocityY carries the motion from one tick to the next.
 */
#include "Script/Cam/CamFollow.h"

#include "platform/core/engine.h"
#include "platform/math/smooth_damp.h"

namespace deepline {

void CamFollow::OnLateTick() {
    if (!target) return;
    pf::Transform& self = GetTransform();
    pf::Vec3 position = self.Position();
    const float goalY = target->GetTransform().Position().y;
    position.y = pf::SmoothDamp(position.y, goalY, m_VelocityY, smoothTime, pf::kNoSpeedCap,
                                pf::Engine::Current().Clock().deltaTime);
    self.SetPosition(position);
}

}  // namespace deepline
