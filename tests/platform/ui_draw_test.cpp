/*
 * Builds small UI trees, runs a frame and inspects the draw list that results. Rectangles and
 * texts sit in separate arrays, and a third list of references gives their common drawing order.
 * The tests check that order, the conversion to pixels, the combined alpha, label fitting, partial
 * fills and what is left out, and the last one counts behaviour type checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "ui_test_support.h"

namespace pf {
namespace {

using namespace uitest;

class UiDrawTest : public ::testing::Test {
protected:
    UiDrawTest() {
        engine.Display().screenWidth = 540;
        engine.Display().screenHeight = 960;
    }
    // Returns a reference to the builder's own list, so read the result before running another
    // frame.
    const DrawList& Frame() {
        engine.Frame(1.0f / 60.0f);
        return engine.System<DrawListBuilder>().List();
    }
    // The UI layer in drawing order: "rect" or the text of each item.
    std::vector<std::string> Items() {
        const DrawList& list = Frame();
        std::vector<std::string> out;
        // Each reference holds a kind and an index into the array for that kind, so the index
        // alone does not identify an item.
        for (const UiItemRef& ref : list.uiOrder)
            out.push_back(ref.kind == UiItemRef::Kind::Rect ? "rect" : std::string(list.TextOf(list.uiTexts[ref.index])));
        return out;
    }
    TextLabel* AddLabel(SceneObject* parent, const char* text) {
        SceneObject* o = engine.CreateObject(text, &parent->GetTransform());
        o->AddBehaviour<LayoutRect>()->Stretch();
        auto* label = o->AddBehaviour<TextLabel>();
        label->text = text;
        return label;
    }

    Engine engine;
    SceneObject* canvas = MakeCanvas(engine);
};

TEST_F(UiDrawTest, ItemsGoBackToFrontInTheOrderThePointerMeetsThemReversed) {
    // Created after the main canvas, but its order of -1 puts it behind, so its label is expected
    // first.
    SceneObject* back = MakeCanvas(engine, "Back", -1);
    AddLabel(back, "behind everything");
    SceneObject* panel = MakePanel(engine, "Panel", canvas);
    Button* button = MakeButton(engine, "Start", panel, {360, 640});
    // A child is drawn right after its parent and before the parent's next sibling, so this label
    // comes between the button and the panel's own label.
    AddLabel(&button->Owner(), "开始");
    AddLabel(panel, "over the button");
    EXPECT_EQ((std::vector<std::string>{"behind everything", "rect", "rect", "开始", "over the button"}), Items());
}

TEST_F(UiDrawTest, RectanglesAndFontSizesAreInScreenPixelsAndGroupAlphaMultiplies) {
    // With false the panel adds no rectangle of its own, which leaves the button's as the only one
    // in the list.
    SceneObject* panel = MakePanel(engine, "Panel", canvas, false);
    panel->GetBehaviour<VisibilityGroup>()->alpha = 0.5f;
    SceneObject* inner = MakePanel(engine, "Inner", panel, false);
    inner->GetBehaviour<VisibilityGroup>()->alpha = 0.5f;
    Button* button = MakeButton(engine, "Start", inner, {360, 640});
    button->Owner().GetBehaviour<Image>()->color = {1, 0, 0, 0.8f};
    TextLabel* label = AddLabel(&button->Owner(), "Go");
    label->fontSize = 40;

    const DrawList& list = Frame();
    ASSERT_EQ(1u, list.uiRects.size());
    ASSERT_EQ(1u, list.uiTexts.size());
    // The button is 200 by 100 units around (360, 640). At 0.75 that is 150 by 75 pixels around
    // (270, 480), so the corner is at 270 - 75 = 195 and 480 - 37.5 = 442.5.
    EXPECT_EQ((Rect{195, 442.5f, 150, 75}), list.uiRects[0].rect);
    // The image's own 0.8 times both group alphas: 0.8 * 0.5 * 0.5 = 0.2. The label starts at 1
    // and so ends at 0.25.
    EXPECT_FLOAT_EQ(0.2f, list.uiRects[0].color.a);
    EXPECT_FLOAT_EQ(30.0f, list.uiTexts[0].fontSize);
    EXPECT_FLOAT_EQ(0.25f, list.uiTexts[0].color.a);
}

// The button is 150 px wide at this screen's scale of 0.75; texts are measured on the fixed estimate
// when no font is loaded (0.55 em a Latin letter).
TEST_F(UiDrawTest, AFittingLabelTooWideForItsBoxIsDrawnSmallerDownToHalfItsSize) {
    SceneObject* panel = MakePanel(engine, "Panel", canvas, false);
    Button* button = MakeButton(engine, "Start", panel, {360, 640});
    struct Case {
        const char* text;
        bool fit;
        float drawn;  // font size in screen pixels
    };
    const Case cases[] = {
        {"Go", true, 30.0f},                         // fits: as authored
        {"Twelve chars", false, 30.0f},              // too wide, but not a fitting label
        {"Twelve chars", true, 150.0f / (12 * 0.55f)},  // too wide: just fits the width
        {"A text far too long for any button", true, 15.0f},  // no smaller than half
    };
    // At 30 pixels the twelve letters need 12 * 0.55 * 30 = 198 pixels, more than 150, so fitting
    // brings the size down to about 22.7. The longest text would need roughly 8, so it stops at
    // 15, half of 30.
    for (const Case& c : cases) {
        TextLabel* label = AddLabel(&button->Owner(), c.text);
        label->fontSize = 40;
        label->wrap = false;
        label->fit = c.fit;
        const DrawList& list = Frame();
        ASSERT_EQ(1u, list.uiTexts.size()) << c.text;
        EXPECT_NEAR(c.drawn, list.uiTexts[0].fontSize, 0.01f) << c.text;
        // Removed at once so that the next case again finds exactly one text in the list.
        engine.DestroyNow(&label->Owner());
    }
}

TEST_F(UiDrawTest, AClosedPanelAndAnInactiveObjectDrawNothing) {
    SceneObject* panel = MakePanel(engine, "Panel", canvas);
    AddLabel(panel, "hidden");
    // Both the panel's own rectangle and its label must vanish, while the second panel tests the
    // other way of hiding, deactivating the object.
    Close(panel);
    SceneObject* off = MakePanel(engine, "Off", canvas);
    off->SetActive(false);
    EXPECT_TRUE(Items().empty());
}

TEST_F(UiDrawTest, ABarImageDrawsOnlyItsFilledPart) {
    SceneObject* bar = MakeRect(engine, "Bar", canvas, {360, 640}, {400, 40});
    auto* image = bar->AddBehaviour<Image>();
    image->fillAmount = 0.25f;
    image->fillDirection = FillDirection::RightToLeft;
    const DrawList& list = Frame();
    ASSERT_EQ(1u, list.uiRects.size());
    // The whole bar is 300 pixels wide, from 120 to 420. A quarter is 75, and filling from right
    // to left keeps the right end, so the drawn part starts at 345.
    EXPECT_EQ((Rect{345, 465, 75, 30}), list.uiRects[0].rect);
}

TEST_F(UiDrawTest, ASliderFillFollowsTheValueAndACheckmarkShowsOnlyWhenOn) {
    SceneObject* o = MakeRect(engine, "Power", canvas, {360, 640}, {400, 40});
    auto* slider = o->AddBehaviour<Slider>();
    SceneObject* fill = engine.CreateObject("Fill", &o->GetTransform());
    slider->fillRect = fill->AddBehaviour<LayoutRect>();
    slider->fillRect->Stretch();
    fill->AddBehaviour<Image>();
    // The maximum goes first because SetValue clamps to the range in force when it is called.
    slider->SetMaxValue(105.0f);
    slider->SetValue(42.0f);

    SceneObject* t = MakeRect(engine, "Sound", canvas, {100, 100}, {40, 40});
    auto* toggle = t->AddBehaviour<Toggle>();
    SceneObject* check = engine.CreateObject("Check", &t->GetTransform());
    check->AddBehaviour<LayoutRect>()->Stretch();
    toggle->checkmark = check->AddBehaviour<Image>();

    const DrawList& off = Frame();
    // Only the slider's fill is drawn; the toggle is still off, so its checkmark adds no
    // rectangle.
    ASSERT_EQ(1u, off.uiRects.size());
    EXPECT_EQ((Rect{120, 465, 120, 30}), off.uiRects[0].rect);  // 40% of 300 pixels

    toggle->SetIsOn(true);
    EXPECT_EQ(2u, Frame().uiRects.size());
}

TEST_F(UiDrawTest, AWarmFrameChecksNoBehaviourTypesHoweverManyImagesAnObjectCarries) {
    // Work that looked up a behaviour by type once per behaviour of the object grew with the
    // square of the count: 400 images made 160,000 type checks every frame.
    constexpr int kImages = 400;
    SceneObject* o = MakeRect(engine, "Crowd", canvas, {360, 640}, {100, 100});
    for (int i = 0; i < kImages; ++i) o->AddBehaviour<Image>();
    o->AddBehaviour<Button>();
    // Warms up first, so the count below covers a repeated frame and not the one that first meets
    // these behaviours.
    Frame();
    const uint64_t before = g_behaviourTypeChecks;
    const DrawList& list = Frame();
    // Exactly zero is required, since even one lookup per image would add 400 checks a frame.
    EXPECT_EQ(g_behaviourTypeChecks - before, 0u);
    // Shows that the images really were drawn, so the zero above does not come from skipped work.
    EXPECT_EQ(list.uiRects.size(), static_cast<size_t>(kImages));
}

}  // namespace
}  // namespace pf
