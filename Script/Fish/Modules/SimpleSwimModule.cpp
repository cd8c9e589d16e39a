/*
 * Moves the fish each tick by a straight step plus the change in a sine offset, using the speed
 * and frequency drawn at pool get.
 */
#include "Script/Fish/Modules/SimpleSwimModule.h"

#include <cmath>

#include "Script/Fish/Fish.h"
#include "platform/math/elementary.h"
#include "platform/math/random.h"

namespace deepline {

// Timer and offset go back together: sin(0) is 0, so a stale offset would make the first tick
// jump.
void SimpleSwimModule::ResetWave() {
    swimTimer = 0.0f;
    prevSwimOffset = pf::Vec3(0.0f);
}

void SimpleSwimModule::OnInit() { ResetWave(); }

void SimpleSwimModule::OnPoolGet() {
    pf::Random& random = pf::GlobalRandom();
    forwardSpeed = random.Range(minForwardSpeed, maxForwardSpeed);
    swimFrequency = random.Range(minSwimFreq, maxSwimFreq);
    ResetWave();
}

void SimpleSwimModule::OnPoolReturn() { ResetWave(); }

void SimpleSwimModule::Tick(float deltaTime) {
    Fish* fish = Owner();
    if (!fish) return;
    swimTimer += deltaTime;
    const pf::Vec3 dir(moveRight ? 1.0f : -1.0f, 0.0f, 0.0f);
    const float s = pf::Sin(swimTimer * swimFrequency);
    pf::Vec3 offset(0.0f);
    const float axisLength = glm::length(localAxis);
    // Normalising makes swimAmplitude the wave's full height whatever the axis length; a near-zero
    // axis gives no wave instead of a division by zero.
    if (axisLength > 1e-5f) offset = (localAxis / axisLength) * (swimAmplitude * s);
    pf::Transform& transform = fish->GetTransform();
    // Wave offsets of 0.3 and then 0.5 add 0.3 and then 0.2.
    transform.SetLocalPosition(transform.LocalPosition() + dir * forwardSpeed * deltaTime + (offset - prevSwimOffset));
    prevSwimOffset = offset;
}

}  // namespace deepline
