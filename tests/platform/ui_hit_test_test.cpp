/*
 * Checks which scene object a screen point reaches when canvases, panels and buttons overlap, and
 * whether a click there would count. The tests build small trees with the uitest helpers, then ask
 * HitTest for the front object at a point. On the default 720x1280 screen one reference unit is
 * one pixel, so centres given relative to the canvas double as pointer positions. Creation order
 * matters: among siblings, the one made later lies in front.
 */
#include <gtest/gtest.h>

#include "platform/ui/hit_test.h"
#include "platform/ui/text_label.h"
#include "ui_test_support.h"

namespace pf {
namespace {

using namespace uitest;

class UiHitTest : public ::testing::Test {
protected:
    SceneObject* HitAt(Vec2 p) { return HitTest(p); }

    Engine engine;
    // Must stay below engine: members are initialised in declaration order, and MakeCanvas creates
    // its object in that engine.
    SceneObject* canvas = MakeCanvas(engine);
};

// A default button is 200 wide, so first spans x 260 to 460 and second 300 to 500; 380 lies in
// both. (10, 10) hits nothing because the canvas carries no graphic of its own.
TEST_F(UiHitTest, LaterSiblingsAreInFrontAndMovingOneChangesThat) {
    Button* first = MakeButton(engine, "First", canvas, {360, 640});
    Button* second = MakeButton(engine, "Second", canvas, {400, 640});
    EXPECT_EQ(&second->Owner(), HitAt({380, 640}));
    EXPECT_EQ(&first->Owner(), HitAt({270, 640}));  // only the first reaches here

    second->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(&first->Owner(), HitAt({380, 640}));
    EXPECT_EQ(nullptr, HitAt({10, 10}));
}

TEST_F(UiHitTest, AChildIsInFrontOfItsParentAndATextLetsThePointerReachTheButton) {
    Button* button = MakeButton(engine, "Start", canvas, {360, 640});
    SceneObject* label = engine.CreateObject("Label", &button->GetTransform());
    label->AddBehaviour<LayoutRect>()->Stretch();
    label->AddBehaviour<TextLabel>()->text = "Start";
    EXPECT_EQ(&button->Owner(), HitAt({360, 640}));

    // The centre counts from the button's lower-left corner at (260, 590), so (100, 50) puts the
    // icon at (360, 640), the point tested above.
    SceneObject* icon = MakeRect(engine, "Icon", &button->Owner(), {100, 50}, {20, 20});
    icon->AddBehaviour<Image>();
    EXPECT_EQ(icon, HitAt({360, 640}));
    EXPECT_EQ(&button->Owner(), ClickTarget(HitAt({360, 640})));  // the click still goes to the button
}

TEST_F(UiHitTest, AClosedPanelNeitherBlocksNorReceivesThePointer) {
    Button* behind = MakeButton(engine, "Behind", canvas, {360, 640});
    SceneObject* panel = MakePanel(engine, "Panel", canvas);
    Button* onPanel = MakeButton(engine, "OnPanel", panel, {360, 300});

    EXPECT_EQ(panel, HitAt({360, 640}));  // the open panel's background covers the button behind
    EXPECT_EQ(&onPanel->Owner(), HitAt({360, 300}));

    // (360, 300) lies outside Behind, which spans y 590 to 690, so once the panel is closed
    // nothing is left there to hit.
    Close(panel);
    EXPECT_EQ(&behind->Owner(), HitAt({360, 640}));
    EXPECT_EQ(nullptr, HitAt({360, 300}));
}

struct GroupSetting {
    float alpha;
    bool interactable;
    bool blocksPointer;

    // The object must already carry a VisibilityGroup, as those from MakePanel do, since the
    // lookup result is written through at once.
    void ApplyTo(SceneObject* object) const {
        auto* group = object->GetBehaviour<VisibilityGroup>();
        group->alpha = alpha;
        group->interactable = interactable;
        group->blocksPointer = blocksPointer;
    }
};

// A stack: canvas > Outer (group) > Inner (group, background) > Button, over a button behind.
TEST(UiHitTestGroups, NestedVisibilityGroupsCombineUpTheHierarchy) {
    const struct {
        const char* what;
        GroupSetting outer, inner;
        const char* hit;  // the object hit at the button's place
        bool clickable;   // whether the button hit there would click
    } cases[] = {
        {"both open", {1, true, true}, {1, true, true}, "Button", true},
        {"outer lets the pointer through", {1, true, false}, {1, true, true}, "Behind", true},
        {"inner lets the pointer through", {1, true, true}, {1, true, false}, "Behind", true},
        {"outer not interactable still blocks", {1, false, true}, {1, true, true}, "Button", false},
        {"inner not interactable still blocks", {1, true, true}, {1, false, true}, "Button", false},
        {"invisible but blocking still blocks", {0, true, true}, {1, true, true}, "Button", true},
    };
    for (const auto& c : cases) {
        Engine engine;
        SceneObject* root = MakeCanvas(engine);
        // At 400x400 it surrounds the 200x100 button on the same centre. It sits outside both
        // groups, so it stays clickable whatever they are set to.
        Button* behind = MakeButton(engine, "Behind", root, {360, 640}, {400, 400});
        // Without a background, Outer can affect the result through its group alone.
        SceneObject* outer = MakePanel(engine, "Outer", root, false);
        SceneObject* inner = MakePanel(engine, "Inner", outer);
        Button* button = MakeButton(engine, "Button", inner, {360, 640});
        c.outer.ApplyTo(outer);
        c.inner.ApplyTo(inner);

        SceneObject* hit = HitTest({360, 640});
        ASSERT_NE(nullptr, hit) << c.what;
        EXPECT_EQ(c.hit, hit->Name()) << c.what;
        // Anything other than Button falls back to Behind; a wrong hit has already been reported
        // by the name check above.
        Button* target = hit == &button->Owner() ? button : behind;
        EXPECT_EQ(c.clickable, target->IsInteractable()) << c.what;
    }
}

TEST_F(UiHitTest, HigherSortingOrderCanvasesAreInFrontAndCanvasesWithoutATesterAreSkipped) {
    SceneObject* top = MakeCanvas(engine, "Top", 5);
    Button* low = MakeButton(engine, "Low", canvas, {360, 640});
    Button* high = MakeButton(engine, "High", top, {360, 640});
    SceneObject* later = MakeCanvas(engine, "Later", 0);
    MakeButton(engine, "LaterButton", later, {100, 100});
    EXPECT_EQ(&high->Owner(), HitAt({360, 640}));  // made before "Later", still in front: order 5

    // -1 puts Top below the two canvases at order 0. LaterButton spans x 0 to 200, so it does not
    // compete with Low here.
    top->GetBehaviour<UiCanvas>()->sortingOrder = -1;
    EXPECT_EQ(&low->Owner(), HitAt({360, 640}));

    // Order 5 is restored first, so that the disabled tester is the sole reason High loses the
    // point.
    top->GetBehaviour<UiCanvas>()->sortingOrder = 5;
    top->GetBehaviour<PointerHitTester>()->SetEnabled(false);
    EXPECT_EQ(&low->Owner(), HitAt({360, 640}));
}

TEST_F(UiHitTest, InactiveObjectsAndTheirChildrenAreIgnored) {
    Button* behind = MakeButton(engine, "Behind", canvas, {360, 640});
    SceneObject* panel = MakePanel(engine, "Panel", canvas);
    MakeButton(engine, "OnPanel", panel, {360, 640});
    // The panel's background and OnPanel both lie over the point in front of Behind, so reaching
    // Behind shows that the inactive panel takes its child out with it.
    panel->SetActive(false);
    EXPECT_EQ(&behind->Owner(), HitAt({360, 640}));
}

}  // namespace
}  // namespace pf
