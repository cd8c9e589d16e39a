#pragma once
// The sea grows dark with depth: the scene's global 2D light is at full intensity down to
// darkStartDepth, off from darkFullDepth on, and dimmed linearly between. The light is written only
// when the intensity has moved by more than 0.01 since the last write, so a hook that hangs still
// costs nothing; enabling or disabling the manager puts the light back to full.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/serialize_fwd.h"
#include "platform/render/render_fwd.h"

namespace deepline {

class HookController;

class DarknessManager : public pf::Behaviour {
public:
    pf::Handle<pf::Light2D> globalLight;  // none: the first 2D light on this object or below it
    float darkStartDepth = 1000.0f;
    float darkFullDepth = 1500.0f;

    static void DescribeFields(pf::FieldList<DarknessManager>& f);

    float DarkStartDepth() const { return darkStartDepth; }
    float DarkFullDepth() const { return darkFullDepth; }
    // 1 down to the start depth, 0 from the full-dark depth on (or below the start when the two do
    // not span a range), linear between.
    float CalculateIntensity(float depth) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTick() override;

private:
    void ResetIntensity();

    pf::Handle<HookController> hookController;
    float m_LastIntensity = -1.0f;
};

}  // namespace deepline
