#pragma once
// The first screen's one instruction: a label that pulses "hold to dive" beside the boat until the
// player's first hold of the run starts a dive, and is not shown again in that run.
#include "platform/core/behaviour.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class HoldPrompt : public pf::Behaviour {
public:
    float pulseSeconds = 1.6f;

    static void DescribeFields(pf::FieldList<HoldPrompt>& f);

    // Whether a dive has begun in this run (the prompt's reason to go).
    static bool Dived();
    static void ForgetDive();  // for tests

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTick() override;

private:
    void OnDive();

    float time_ = 0.0f;
};

}  // namespace deepline
