#pragma once
// Follows a target (the hook) up and down with a smooth-damp step, never sideways. Runs in the
// late tick, after every frame tick has moved the target.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class CamFollow : public pf::Behaviour {
public:
    static void DescribeFields(pf::FieldList<CamFollow>& f);

    pf::Handle<pf::SceneObject> target;
    float smoothTime = 0.12f;  // seconds; the smaller, the tighter

protected:
    void OnLateTick() override;

private:
    float m_VelocityY = 0.0f;
};

}  // namespace deepline
