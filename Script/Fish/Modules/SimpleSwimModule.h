#pragma once
// Swimming: a free fish moves sideways at a steady speed drawn at each spawn, with a sine wave laid
// along an axis of its parent's space. Only the change of the wave offset is added each tick, so
// the fish lies at spawn point + dir × speed × time + current wave offset, and nothing accumulates.
#include "Script/Fish/Modules/FishModule.h"
#include "platform/core/serialize_fwd.h"
#include "platform/math/vector.h"

namespace deepline {

class SimpleSwimModule final : public FishModule {
public:
    float minForwardSpeed = 0.5f;
    float maxForwardSpeed = 2.0f;
    float minSwimFreq = 1.0f;
    float maxSwimFreq = 3.0f;
    float swimAmplitude = 0.5f;
    pf::Vec3 localAxis{0.0f, 1.0f, 0.0f};
    bool moveRight = true;

    static void DescribeFields(pf::FieldList<SimpleSwimModule>& f);

    float ForwardSpeed() const { return forwardSpeed; }
    float SwimFrequency() const { return swimFrequency; }

    void OnInit() override;
    void OnPoolGet() override;
    void Tick(float deltaTime) override;
    void OnPoolReturn() override;

private:
    void ResetWave();

    float forwardSpeed = 0.0f;
    float swimFrequency = 0.0f;
    pf::Vec3 prevSwimOffset{0.0f};
    float swimTimer = 0.0f;
};

}  // namespace deepline
