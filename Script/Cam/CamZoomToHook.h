#pragma once
// Keeps a grown hook in view: when the target's scale passes `zoomFromScale`, the camera's view
// widens in step with it (up to `maxZoom` times its authored size), smoothly, and narrows again as
// the bonuses go. The hook keeps its real size, so what it catches is what the player sees.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class CamZoomToHook : public pf::Behaviour {
public:
    static void DescribeFields(pf::FieldList<CamZoomToHook>& f);

    pf::Handle<pf::SceneObject> target;
    float zoomFromScale = 1.5f;
    float maxZoom = 1.8f;
    float smoothTime = 0.4f;

    // The zoom for a hook of this scale.
    float ZoomFor(float hookScale) const;

protected:
    void OnLateTick() override;

private:
    float m_BaseSize = 0.0f;  // the camera's authored half height, read on the first tick
    float m_Zoom = 1.0f;
    float m_Velocity = 0.0f;
};

}  // namespace deepline
