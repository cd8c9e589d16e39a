#pragma once
// Draws the fishing line from the rod tip to the hook as a polyline with a slight sag, once per
// late tick, after the hook has moved. The scene hands it the same two transforms the hook
// controller uses; it does not talk to the controller.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/serialize_fwd.h"
#include "platform/render/line_renderer.h"

namespace deepline {

class Renderer_FishWire : public pf::Behaviour {
public:
    static void DescribeFields(pf::FieldList<Renderer_FishWire>& f);

    pf::Handle<pf::SceneObject> rodPoint;         // first end: the rod tip
    pf::Handle<pf::SceneObject> hookPoint;        // last end: the hook
    pf::Handle<pf::LineRenderer> lineRenderer;    // found or added at creation
    int segmentCount = 8;                         // points, both ends included

protected:
    void OnCreate() override;
    void OnLateTick() override;
};

}  // namespace deepline
