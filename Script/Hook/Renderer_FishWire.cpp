/*
 * Places evenly spaced points on the straight line between two scene objects and lowers the inner
 * ones along half a sine wave. Nothing is kept between frames, so moved ends or a changed
 * segmentCount show at the next late tick.
 */
#include "Script/Hook/Renderer_FishWire.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/math/elementary.h"

namespace deepline {

namespace {

// The sag is a fixed depth, not a share of the line's length.
constexpr float kSagDepth = 0.15f;

}  // namespace

void Renderer_FishWire::OnCreate() {
    if (!lineRenderer) {
        pf::LineRenderer* own = Owner().GetBehaviour<pf::LineRenderer>();
        lineRenderer = own ? own : Owner().AddBehaviour<pf::LineRenderer>();
    }
    lineRenderer->SetPositionCount(segmentCount);
}

void Renderer_FishWire::OnLateTick() {
    pf::LineRenderer* line = lineRenderer.Get();
    if (!line || !rodPoint || !hookPoint) return;
    const pf::Vec3 a = rodPoint->GetTransform().Position();
    const pf::Vec3 b = hookPoint->GetTransform().Position();
    const int n = segmentCount;
    line->SetPositionCount(n);
    for (int i = 0; i < n; ++i) {
        const float t = n > 1 ? std::clamp(static_cast<float>(i) / static_cast<float>(n - 1), 0.0f, 1.0f) : 0.0f;
        pf::Vec3 point = a + (b - a) * t;
        // The ends are skipped so that they stay exactly on rod and hook. With 5 points, i = 2
        // gives t = 0.5 and the full 0.15 drop; i = 1 gives t = 0.25 and about 0.106.
        if (i != 0 && i != n - 1) point.y -= kSagDepth * pf::Sin(t * std::numbers::pi_v<float>);
        line->SetPosition(i, point);
    }
}

}  // namespace deepline
