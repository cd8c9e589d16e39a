// A panel hung under a world object keeps its pinned rectangle over that object on screen.
#include <gtest/gtest.h>

#include "Script/UI/WorldPinnedRect.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_rect.h"

namespace deepline {
namespace {

// Runs the same check at three screen sizes with a fresh engine for each, so nothing laid out for
// one size carries over to the next.
TEST(WorldPinnedRect, FollowsItsWorldObjectOnScreenAtEveryScreenSize) {
    struct Screen {
        int width, height;
    };
    for (const Screen screen : {Screen{720, 1280}, Screen{540, 960}, Screen{1080, 1920}}) {
        pf::Engine engine;
        engine.Display().screenWidth = screen.width;
        engine.Display().screenHeight = screen.height;
        pf::Camera* camera = engine.CreateObject("Camera")->AddBehaviour<pf::Camera>();
        camera->GetTransform().SetPosition(pf::Vec3(0.0f, 0.0f, -10.0f));
        pf::SceneObject* hookPoint = engine.CreateObject("HookPoint");
        // The panel is a child of the hook point and the badge a child of the panel, so the
        // expected position is worked out from the hook point's own world position.
        pf::SceneObject* panel = engine.CreateObject("UI_FishHook", &hookPoint->GetTransform());
        panel->AddBehaviour<pf::UiCanvas>();
        pf::SceneObject* badge = engine.CreateObject("Badge", &panel->GetTransform());
        pf::LayoutRect* rect = badge->AddBehaviour<pf::LayoutRect>();
        rect->sizeDelta = pf::Vec2(120.0f, 60.0f);
        badge->AddBehaviour<WorldPinnedRect>()->screenOffset = pf::Vec2(40.0f, 0.0f);
        // The offset is expected to grow with the canvas: 40 units land 40 * scale pixels to the
        // right of the projected point, not a flat 40 pixels.
        const float scale = pf::CanvasScale(screen.width, screen.height);

        // One point lies right of the camera and one left, the second far down at y = -30. As the
        // camera shares the point's y, only x should move on screen.
        for (const pf::Vec3 at : {pf::Vec3(1.0f, -2.0f, 0.0f), pf::Vec3(-0.5f, -30.0f, 0.0f)}) {
            hookPoint->GetTransform().SetPosition(at);
            camera->GetTransform().SetPosition(pf::Vec3(0.0f, at.y, -10.0f));  // the camera follows in y
            // Both moves come before the frame, since the rectangle read below must reflect this
            // frame's positions and not those of the previous pass.
            engine.Frame(1.0f / 60.0f);
            const pf::Vec3 expected = camera->WorldToScreenPoint(at);
            const pf::Vec2 centre = pf::Center(rect->ScreenRect());
            EXPECT_NEAR(centre.x, expected.x + 40.0f * scale, 0.01f) << screen.width;
            EXPECT_NEAR(centre.y, expected.y, 0.01f) << screen.width;
        }
    }
}

}  // namespace
}  // namespace deepline
