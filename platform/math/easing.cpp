/*
 * Maps progress t through the chosen ease without clamping it.
 */
#include "platform/math/easing.h"

namespace pf {

float ApplyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::OutQuad: {
            const float rest = 1.0f - t;
            return 1.0f - rest * rest;
        }
        case Ease::OutBack: {
            constexpr float overshoot = 1.70158f;  // the customary amount, about 10%
            const float u = t - 1.0f;
            // At t = 0.5, u is -0.5 and the result about 1.088, already past the end value.
            return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
        }
        case Ease::Linear:
            break;
    }
    return t;
}

}  // namespace pf
