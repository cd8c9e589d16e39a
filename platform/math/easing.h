#pragma once
// Easing of a tween's progress.

namespace pf {

enum class Ease {
    Linear,
    OutQuad,  // 1 - (1 - t)^2: fast start, gentle stop
    OutBack,  // overshoots the end slightly before settling on it
};

// Maps progress t (0 at the start, 1 at the end) to eased progress; 0 and 1 map to themselves.
float ApplyEase(Ease ease, float t);

}  // namespace pf
