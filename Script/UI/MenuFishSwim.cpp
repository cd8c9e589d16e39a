/*
 * Sets the position on each tick from a remembered start plus a wrapped sideways travel and a sine
 * bob, rather than adding to where the object stands.
 */
#include "Script/UI/MenuFishSwim.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/math/elementary.h"
#include "platform/ui/layout_rect.h"

namespace deepline {

void MenuFishSwim::OnEnable() {
    // The start is taken once; taking it again on a later enable would make a mid-swim position
    // the new centre.
    if (started_) return;
    if (const pf::LayoutRect* rect = Owner().GetBehaviour<pf::LayoutRect>())
        start_ = rect->anchoredPosition;
    else
        start_ = pf::Vec2(Owner().GetTransform().LocalPosition());
    started_ = true;
}

void MenuFishSwim::OnTick() {
    // A range of zero would make the fmod below yield NaN.
    if (range <= 0.0f) return;
    const float dt = pf::Engine::Current().Clock().unscaledDeltaTime;
    time_ += dt;
    travelled_ += speed * dt;
    // Wrap into [-range, range): out one side, in at the other.
    travelled_ = std::fmod(travelled_ + range, 2.0f * range);
    // fmod keeps the sign of its first argument, so swimming left needs this shift: with range
    // 420, -430 becomes -10, then 830, and ends as 410.
    if (travelled_ < 0.0f) travelled_ += 2.0f * range;
    travelled_ -= range;
    const float phase = bobSeconds > 0.0f ? time_ / bobSeconds : 0.0f;
    const pf::Vec2 at = start_ + pf::Vec2(travelled_, bob * pf::Sin(phase * 6.2831853f));
    if (pf::LayoutRect* rect = Owner().GetBehaviour<pf::LayoutRect>()) {
        rect->anchoredPosition = at;
        return;
    }
    pf::Transform& t = Owner().GetTransform();
    t.SetLocalPosition(pf::Vec3(at, t.LocalPosition().z));
}

}  // namespace deepline
