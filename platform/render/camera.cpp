/*
 * Picks the main camera and converts between world, screen and clip space. Enabled cameras
 * register in the engine's CameraList, which Camera::Main queries. The conversions share
 * ScreenSize and HalfExtents, so they agree on scale, but only ViewProjection adds viewOffset.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/scene_object.h"

namespace pf {

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    const CameraList* list = Engine::Current().FindSystem<CameraList>();
    return list ? list->Main() : nullptr;
}

void Camera::OnEnable() { Engine::Current().System<CameraList>().Add(this); }
void Camera::OnDisable() { Engine::Current().System<CameraList>().Remove(this); }

void CameraList::Add(Camera* camera) {
    // Removing first prevents a duplicate entry and moves a camera added again to the end of the
    // order.
    Remove(camera);
    cameras_.emplace_back(camera);
}

void CameraList::Remove(Camera* camera) {
    // Handles whose camera no longer exists are dropped in the same pass.
    std::erase_if(cameras_, [camera](const Handle<Camera>& h) { return !h || h.Get() == camera; });
}

Camera* CameraList::Main() const {
    Camera* first = nullptr;
    for (const Handle<Camera>& handle : cameras_) {
        Camera* camera = handle.Get();
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        if (camera->isMain) return camera;
        if (!first) first = camera;
    }
    return first;
}

namespace {

Vec2 ScreenSize() {
    const DisplaySettings& display = Engine::Current().Display();
    // A size of 1 replaces zero or negative ones, keeping the divisions by screen size finite.
    return Vec2(display.screenWidth > 0 ? display.screenWidth : 1, display.screenHeight > 0 ? display.screenHeight : 1);
}

}  // namespace

Vec2 Camera::HalfExtents() const {
    const Vec2 screen = ScreenSize();
    return Vec2(orthographicSize * screen.x / screen.y, orthographicSize);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint) const {
    const Vec2 screen = ScreenSize();
    const Vec2 half = HalfExtents();
    const Vec3 eye = GetTransform().Position();
    // Pixels map to -1..1 across the view: at width 800 and half width 8, x = 600 gives 0.5, so 4
    // units right of the eye.
    return Vec3(eye.x + (screenPoint.x / screen.x * 2.0f - 1.0f) * half.x,
                eye.y + (screenPoint.y / screen.y * 2.0f - 1.0f) * half.y, eye.z + screenPoint.z);
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    const Vec2 screen = ScreenSize();
    const Vec2 half = HalfExtents();
    const Vec3 eye = GetTransform().Position();
    return Vec3(((worldPoint.x - eye.x) / half.x + 1.0f) * 0.5f * screen.x,
                ((worldPoint.y - eye.y) / half.y + 1.0f) * 0.5f * screen.y, worldPoint.z - eye.z);
}

glm::mat4 Camera::ViewProjection() const {
    const Vec2 half = HalfExtents();
    const Vec3 eye = GetTransform().Position() + Vec3(viewOffset, 0.0f);
    // Orthographic in x and y; z is flattened so no world depth is ever clipped.
    glm::mat4 m(0.0f);
    m[0][0] = 1.0f / half.x;
    m[1][1] = 1.0f / half.y;
    // The fourth column holds the translation, already scaled: eye.x lands on 0 and eye.x + half.x
    // on 1.
    m[3][0] = -eye.x / half.x;
    m[3][1] = -eye.y / half.y;
    m[3][3] = 1.0f;
    return m;
}

}  // namespace pf
