#pragma once
// The part of the world a draw list's camera shows, with a margin, for leaving out what lies off
// screen. Without a camera it is the whole world.
#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/math/vector.h"
#include "platform/render/draw_list.h"

namespace pf {

struct ViewBounds {
    Vec2 min{-1e30f};
    Vec2 max{1e30f};

    static ViewBounds Of(const CameraItem& camera, int screenWidth, int screenHeight) {
        ViewBounds view;
        if (!camera.present || screenHeight <= 0) return view;
        const float halfH = camera.orthographicSize * 1.05f;
        const float halfW = halfH * static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
        const Vec2 c(camera.position.x, camera.position.y);
        view.min = c - Vec2(halfW, halfH);
        view.max = c + Vec2(halfW, halfH);
        return view;
    }
    bool Overlaps(Vec2 lo, Vec2 hi) const { return hi.x >= min.x && lo.x <= max.x && hi.y >= min.y && lo.y <= max.y; }
    // A sprite's quad of `size` around the origin of `transform`, by a circle that holds it.
    bool ShowsSprite(const glm::mat4& transform, Vec2 size) const {
        const Vec2 centre(transform[3]);
        const float reach = 0.5f * glm::length(size) *
                            std::max(glm::length(Vec3(transform[0])), glm::length(Vec3(transform[1])));
        return Overlaps(centre - Vec2(reach), centre + Vec2(reach));
    }
};

}  // namespace pf
