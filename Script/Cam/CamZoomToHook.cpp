/*
 * Each late tick turns the target's x scale into a zoom goal, eases toward it and sets the
 * camera's size from the remembered base.
 */
#include "Script/Cam/CamZoomToHook.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/math/smooth_damp.h"
#include "platform/render/camera.h"

namespace deepline {

float CamZoomToHook::ZoomFor(float hookScale) const {
    if (zoomFromScale <= 0.0f) return 1.0f;
    // With the defaults, scale 2.1 gives 1.4 and scale 3 is held at 1.8. The inner max keeps the
    // clamp's bounds in order.
    return std::clamp(std::fabs(hookScale) / zoomFromScale, 1.0f, std::max(1.0f, maxZoom));
}

void CamZoomToHook::OnLateTick() {
    pf::Camera* camera = Owner().GetBehaviour<pf::Camera>();
    if (!camera || !target) return;
    if (m_BaseSize <= 0.0f) m_BaseSize = camera->orthographicSize;
    const float goal = ZoomFor(target->GetTransform().LocalScale().x);
    m_Zoom = pf::SmoothDamp(m_Zoom, goal, m_Velocity, smoothTime, pf::kNoSpeedCap,
                            pf::Engine::Current().Clock().deltaTime);
    camera->orthographicSize = m_BaseSize * m_Zoom;
}

}  // namespace deepline
