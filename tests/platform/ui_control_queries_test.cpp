/*
 * Checks lookups by object name that report what is on show: a button's screen centre and a
 * control's text. The fixture builds a canvas with a menu panel, and the tests then cover, close
 * or duplicate controls and expect an empty result whenever the named one is not available.
 */
#include <gtest/gtest.h>

#include "platform/ui/control_queries.h"
#include "platform/ui/text_label.h"
#include "ui_test_support.h"

namespace pf {
namespace {

using namespace uitest;

class ControlQueriesTest : public ::testing::Test {
protected:
    ControlQueriesTest() {
        // The canvas and menu already exist when this body runs, since member initialisers come
        // first. The size therefore has to take effect at query time, not at creation.
        engine.Display().screenWidth = 540;
        engine.Display().screenHeight = 960;
    }
    template <class T>
    T* AddText(SceneObject* parent, const char* name, const char* text) {
        SceneObject* o = MakeRect(engine, name, parent, {360, 1100}, {300, 60});
        auto* label = o->AddBehaviour<T>();
        label->text = text;
        return label;
    }

    Engine engine;
    SceneObject* canvas = MakeCanvas(engine);
    SceneObject* menu = MakePanel(engine, "Menu", canvas);
};

TEST_F(ControlQueriesTest, AButtonIsFoundAtItsCentreOnlyWhileATapThereWouldClickIt) {
    MakeButton(engine, "Start", menu, {360, 640});
    // Canvas units map to pixels at 0.75 here, so (360, 640) becomes (270, 480).
    EXPECT_EQ(std::optional<Vec2>(Vec2(270, 480)), FindButtonScreenCenter("Start"));
    EXPECT_FALSE(FindButtonScreenCenter("Quit"));

    SceneObject* cover = MakePanel(engine, "Loading", canvas);  // in front, blocking
    EXPECT_FALSE(FindButtonScreenCenter("Start"));
    Close(cover);
    EXPECT_TRUE(FindButtonScreenCenter("Start"));
    Close(menu);
    EXPECT_FALSE(FindButtonScreenCenter("Start"));
}

TEST_F(ControlQueriesTest, TheFirstShownButtonOfTheNameIsTheOneFound) {
    SceneObject* top = MakeCanvas(engine, "Top", 1);
    // Puts the closed panel's button ahead in the search order, so a search that stopped at the
    // first matching name would meet the hidden one.
    top->GetTransform().SetAsFirstSibling();  // first in hierarchy order, and in front
    SceneObject* hidden = MakePanel(engine, "Hidden", top, false);
    MakeButton(engine, "Continue", hidden, {500, 300});
    Close(hidden);
    MakeButton(engine, "Continue", menu, {500, 300});
    EXPECT_EQ(std::optional<Vec2>(Vec2(375, 225)), FindButtonScreenCenter("Continue"));
}

TEST_F(ControlQueriesTest, TextsOfEitherKindAreReadOnlyWhileShown) {
    AddText<TextLabel>(menu, "Gold", "Gold: 35");
    AddText<LegacyTextLabel>(menu, "Power", "37/105");
    EXPECT_EQ(std::optional<std::string>("Gold: 35"), ReadControlText("Gold"));
    EXPECT_EQ(std::optional<std::string>("37/105"), ReadControlText("Power"));
    EXPECT_FALSE(ReadControlText("Depth"));

    // Closing the panel hides the labels beneath it, although they still exist with their text
    // unchanged.
    Close(menu);
    EXPECT_FALSE(ReadControlText("Gold"));
}

}  // namespace
}  // namespace pf
