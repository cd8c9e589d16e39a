#pragma once
// A short shake of the main camera's picture (an exploding fish). It moves only what is drawn
// (the camera's view offset), never the camera, so the pointer, the hook and the camera follow
// see nothing of it. The shake is a fixed decaying wobble on real time: no random draw, and a
// new shake while one runs takes the stronger of the two.
#include "platform/core/behaviour.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class CameraShake final : public pf::Behaviour {
public:
    float seconds = 0.35f;
    float frequency = 24.0f;  // wobbles a second

    static void DescribeFields(pf::FieldList<CameraShake>& f);

    // Shakes the camera on this object by up to `strength` world units.
    void Shake(float strength);
    // Shakes the first camera shake found in the loaded scenes; nothing without one.
    static void ShakeMain(float strength);

protected:
    void OnLateTick() override;
    void OnDisable() override;

private:
    float strength = 0.0f;
    float elapsed = 0.0f;
};

}  // namespace deepline
