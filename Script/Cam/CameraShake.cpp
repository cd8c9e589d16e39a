/*
 * Shake sets a strength and restarts the clock; OnLateTick then turns the elapsed time into a view
 * offset until the time is up, and clears it.
 */
#include "Script/Cam/CameraShake.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/math/elementary.h"
#include "platform/render/camera.h"

namespace deepline {

namespace {
constexpr float kShakePi = 3.14159265f;
}

void CameraShake::Shake(float amount) {
    // Halfway through a shake of 1.0, 0.5 is left: a new 0.4 is ignored, a new 0.6 restarts.
    const float left = elapsed < seconds ? strength * (1.0f - elapsed / seconds) : 0.0f;
    if (amount < left) return;
    strength = amount;
    elapsed = 0.0f;
}

void CameraShake::ShakeMain(float amount) {
    if (CameraShake* shake = pf::Engine::Current().FindObjectOfType<CameraShake>()) shake->Shake(amount);
}

void CameraShake::OnLateTick() {
    pf::Camera* camera = Owner().GetBehaviour<pf::Camera>();
    if (!camera) return;
    if (elapsed >= seconds) {
        camera->viewOffset = pf::Vec2(0.0f);
        return;
    }
    elapsed += pf::Engine::Current().Clock().unscaledDeltaTime;
    const float fade = std::max(0.0f, 1.0f - elapsed / seconds);
    const float phase = elapsed * frequency * 2.0f * kShakePi;
    // The 1.3 keeps the two axes out of step, so the picture does not circle.
    camera->viewOffset = pf::Vec2(pf::Sin(phase), pf::Cos(phase * 1.3f)) * (strength * fade * fade);
}

void CameraShake::OnDisable() {
    // No later tick would clear the offset.
    if (pf::Camera* camera = Owner().GetBehaviour<pf::Camera>()) camera->viewOffset = pf::Vec2(0.0f);
}

}  // namespace deepline
