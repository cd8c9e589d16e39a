/*
 * Checks how anchors, pivot, position and size in reference units become rectangles in screen
 * pixels. Most tests build a canvas with rectangles under it and compare ScreenRect with numbers
 * worked out by hand; the last two check the scale function and the offset arithmetic on their
 * own. Pixels start at the lower-left corner, and the reference canvas is 720x1280, so at that
 * screen size units and pixels agree.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "ui_test_support.h"

namespace pf {
namespace {

using uitest::MakeCanvas;

// Inputs are in reference units, with anchors and pivot as fractions, and the two Rects are the
// expected pixels. For the top-right corner at 720x1280, the anchor is (720, 1280) and the
// position moves the pivot to (710, 1270). The pivot is the rectangle's own top-right, so taking
// off 100x50 gives (610, 1220).
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect at720x1280;
    Rect at540x960;
};

// The case name goes into each message, because the table loop would otherwise not show which row
// failed.
void ExpectRect(const Rect& want, const Rect& got, const char* what) {
    EXPECT_FLOAT_EQ(want.x, got.x) << what;
    EXPECT_FLOAT_EQ(want.y, got.y) << what;
    EXPECT_FLOAT_EQ(want.width, got.width) << what;
    EXPECT_FLOAT_EQ(want.height, got.height) << what;
}

TEST(UiLayout, RectanglesResolveToScreenPixelsAtTwoScreenSizes) {
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
         {260, 590, 200, 100}, {195, 442.5f, 150, 75}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40},
         {20, 20, 680, 1240}, {15, 15, 510, 930}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50},
         {610, 1220, 100, 50}, {457.5f, 915, 75, 37.5f}},
        {"bottom bar, pivot below", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 80},
         {0, 30, 720, 80}, {0, 22.5f, 540, 60}},
    };
    for (const LayoutCase& c : cases) {
        // Both screens have the same 9:16 shape, so the second set of expected numbers is the
        // first times 0.75.
        for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{540, 960}}) {
            Engine engine;
            engine.Display().screenWidth = width;
            engine.Display().screenHeight = height;
            SceneObject* canvas = MakeCanvas(engine);
            auto* rect = engine.CreateObject("R", &canvas->GetTransform())->AddBehaviour<LayoutRect>();
            rect->anchorMin = c.anchorMin;
            rect->anchorMax = c.anchorMax;
            rect->pivot = c.pivot;
            rect->anchoredPosition = c.anchoredPosition;
            rect->sizeDelta = c.sizeDelta;
            ExpectRect(width == 720 ? c.at720x1280 : c.at540x960, rect->ScreenRect(), c.what);
        }
    }
}

TEST(UiLayout, NestedRectanglesAndPlainObjectsResolveInsideTheirParent) {
    Engine engine;
    engine.Display().screenWidth = 540;
    engine.Display().screenHeight = 960;
    SceneObject* canvas = MakeCanvas(engine);
    SceneObject* panel = engine.CreateObject("Panel", &canvas->GetTransform());
    auto* panelRect = panel->AddBehaviour<LayoutRect>();
    panelRect->sizeDelta = {200, 100};
    // A plain object between two rectangles passes its parent's rectangle on.
    SceneObject* group = engine.CreateObject("Group", &panel->GetTransform());
    auto* child = engine.CreateObject("Child", &group->GetTransform())->AddBehaviour<LayoutRect>();
    child->anchorMin = child->anchorMax = child->pivot = Vec2(0.0f);
    child->anchoredPosition = {10, 10};
    child->sizeDelta = {50, 20};
    // The scale is 0.75, so the 200x100 panel is 150x75 pixels around (270, 480), with its corner
    // at (195, 442.5). The child's offset of 10 adds 7.5 each way, giving (202.5, 450).
    ExpectRect({202.5f, 450, 37.5f, 15}, child->ScreenRect(), "child of the centred panel");
}

TEST(UiLayout, ACanvasThatFollowsTheWorldSitsAroundItsObjectOnScreen) {
    Engine engine;  // 720x1280
    engine.CreateObject("Camera")->AddBehaviour<Camera>()->GetTransform().SetPosition({0, 0, -10});
    SceneObject* hook = engine.CreateObject("Hook");
    SceneObject* canvas = MakeCanvas(engine, "Label");
    canvas->GetTransform().SetParent(&hook->GetTransform(), false);
    canvas->GetBehaviour<UiCanvas>()->followsWorld = true;
    auto* layout = canvas->GetBehaviour<LayoutRect>();
    layout->sizeDelta = {200, 100};
    layout->anchoredPosition = {0, 80};  // above the object
    // Stretched over the canvas, the child reports the canvas's own rectangle, so the checks below
    // cover both.
    auto* child = engine.CreateObject("Text", &canvas->GetTransform())->AddBehaviour<LayoutRect>();
    child->Stretch();

    // The origin projects to the screen centre (360, 640). The offset of 80 raises the middle to
    // (360, 720), and half of 200x100 taken off gives (260, 670).
    ExpectRect({260, 670, 200, 100}, child->ScreenRect(), "at the world origin");
    hook->GetTransform().SetPosition({1, -2, 0});  // 128 pixels a world unit (10 units over 1280 pixels)
    // One unit right adds 128 to x and two units down take 256 from y: 260 + 128 = 388 and 670 -
    // 256 = 414.
    ExpectRect({388, 414, 200, 100}, child->ScreenRect(), "moved with its object");
}

TEST(UiLayout, TheReferenceCanvasFitsTheScreen) {
    // The results match the smaller of width / 720 and height / 1280; for 1280x720 these are about
    // 1.78 and 0.5625.
    EXPECT_FLOAT_EQ(1.0f, CanvasScale(720, 1280));
    EXPECT_FLOAT_EQ(0.75f, CanvasScale(540, 960));
    EXPECT_FLOAT_EQ(0.5625f, CanvasScale(1280, 720));  // landscape: the height decides
    EXPECT_FLOAT_EQ(0.5f, CanvasScale(360, 1920));     // very tall: the width decides
}

TEST(UiLayout, OffsetsAndSizeDescribeTheSameRectangle) {
    LayoutRect rect;
    // An off-centre pivot, different on each axis, makes the round trip depend on the pivot being
    // applied both when offsets are set and when they are read back.
    rect.pivot = {0.25f, 1.0f};
    rect.SetOffsets({-30, 10}, {70, 50});
    EXPECT_EQ(Vec2(100, 40), rect.sizeDelta);
    EXPECT_EQ(Vec2(-30, 10), rect.OffsetMin());
    EXPECT_EQ(Vec2(70, 50), rect.OffsetMax());
}

}  // namespace
}  // namespace pf
