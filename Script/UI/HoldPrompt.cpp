/*
 * Pulses the label's alpha on unscaled time until the hub's start-dive hook sets a shared flag;
 * from then on each tick writes alpha 0.
 */
#include "Script/UI/HoldPrompt.h"

#include "Script/Hub/GameHub.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/math/elementary.h"
#include "platform/ui/text_label.h"

namespace deepline {

namespace {

// One flag for all instances, so a prompt enabled after a dive stays hidden until ForgetDive.
bool& DivedFlag() {
    static bool dived = false;
    return dived;
}

}  // namespace

bool HoldPrompt::Dived() { return DivedFlag(); }
void HoldPrompt::ForgetDive() { DivedFlag() = false; }

void HoldPrompt::OnEnable() {
    if (GameHub* gm = GameHub::Instance()) gm->HookStartDive.Subscribe(this, &HoldPrompt::OnDive);
}

void HoldPrompt::OnDisable() {
    if (GameHub* gm = GameHub::Instance()) gm->HookStartDive.Unsubscribe(this, &HoldPrompt::OnDive);
}

void HoldPrompt::OnDive() { DivedFlag() = true; }

void HoldPrompt::OnTick() {
    pf::TextBase* label = Owner().GetBehaviour<pf::TextBase>();
    if (!label) return;
    time_ += pf::Engine::Current().Clock().unscaledDeltaTime;
    // The sine is mapped to 0..1, so alpha runs from 0.55 to 1.0; a period of zero or less gives a
    // steady 1.0 instead of a division by zero.
    const float pulse = pulseSeconds > 0.0f ? 0.5f + 0.5f * pf::Sin(time_ / pulseSeconds * 6.2831853f) : 1.0f;
    label->color.a = Dived() ? 0.0f : 0.55f + 0.45f * pulse;
}

}  // namespace deepline
