#pragma once
// The orthographic 2D camera. It looks along +z from its position (typically z = -10, with the
// world at z = 0); its rotation is not used. Screen points are pixels with the origin at the
// bottom-left, y up, over the engine's Display().screenWidth x screenHeight.
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/draw_list.h"

namespace pf {

class Camera : public Behaviour {
public:
    static void DescribeFields(FieldList<Camera>& f);

    float orthographicSize = 5.0f;  // half the visible height, world units
    Color backgroundColor{0.02f, 0.06f, 0.12f, 1.0f};
    // The main camera is the enabled camera marked main, else the enabled camera; when there are
    // several, the one enabled first (objects of a scene are enabled in hierarchy order).
    bool isMain = false;
    // Moves what is drawn, not the camera: a shake that the screen-to-world conversions (and so
    // the pointer and the game) never see. Not saved.
    Vec2 viewOffset{0.0f};

    static Camera* Main();

    // Screen point (x, y in pixels, z the distance in front of the camera) to a world point.
    Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
    // World point to a screen point; z is the distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;

    // Half the visible width and height in world units, for the current screen.
    Vec2 HalfExtents() const;
    // World to clip space, for the current screen.
    glm::mat4 ViewProjection() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The enabled cameras of an engine, in the order they were enabled, so finding the main camera
// (several times a frame) costs no search of the scene.
class CameraList : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Cameras;
    void Add(Camera* camera);
    void Remove(Camera* camera);
    Camera* Main() const;

private:
    std::vector<Handle<Camera>> cameras_;
};

}  // namespace pf
