#pragma once
// A drawing that swims: it crosses from one side to the other at `speed` units a second, bobbing
// `bob` units up and down, and comes back in from the far side. On a panel it moves its layout
// rectangle's anchored position (reference units), elsewhere its local position (world units);
// on real time, so a paused game still has it.
#include "platform/core/behaviour.h"
#include "platform/core/serialize_fwd.h"
#include "platform/math/vector.h"

namespace deepline {

class MenuFishSwim : public pf::Behaviour {
public:
    float speed = 60.0f;   // units a second; negative swims to the left
    float range = 420.0f;  // how far from its start it swims either way before it wraps
    float bob = 10.0f;
    float bobSeconds = 2.4f;

    static void DescribeFields(pf::FieldList<MenuFishSwim>& f);

protected:
    void OnEnable() override;
    void OnTick() override;

private:
    pf::Vec2 start_{0.0f};
    float travelled_ = 0.0f;
    float time_ = 0.0f;
    bool started_ = false;
};

}  // namespace deepline
