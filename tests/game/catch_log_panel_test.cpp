// The catch log over the real main menu: each kind's counts and drawing from the fish template,
// a silhouette for kinds never caught, and every kind the sea can spawn listed.
#include <gtest/gtest.h>

#include <algorithm>

#include <regex>
#include <set>
#include <string>

#include "Script/Fish/Fish.h"
#include "Script/Progress/CatchLogPanel.h"
#include "flow_scene.h"
#include "platform/core/scene_object.h"
#include "platform/io/settings_store.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace deepline {
namespace {

using testing_support::FlowScene;

// Opens the log through the menu as a player would, and gives the tests two sets of colours to
// compare: those drawn in a cell and those of the fish template itself.
class CatchLogPanelTest : public FlowScene {
protected:
    // Returns a value, so it cannot use ASSERT; failures are recorded and the function goes on.
    // The result is null when the panel is missing or of another type, which is why callers check
    // it first.
    CatchLogPanel* OpenLog() {
        EXPECT_NO_FATAL_FAILURE(Boot());
        EXPECT_NO_FATAL_FAILURE(Tap("CatchLog"));
        EXPECT_TRUE(IsOpen("图鉴"));
        return dynamic_cast<CatchLogPanel*>(Panel("图鉴"));
    }
    static std::vector<pf::Image*> Drawing(CatchLogPanel& panel, const std::string& kind) {
        pf::Transform* drawing = panel.Owner().GetTransform().Find("Card/Grid/Cell_" + kind + "/Drawing_" + kind);
        EXPECT_NE(drawing, nullptr) << kind;
        // A missing drawing is reported above and then gives an empty list, so the caller does not
        // follow a null pointer.
        return drawing ? drawing->Owner().GetBehavioursInChildren<pf::Image>() : std::vector<pf::Image*>{};
    }
    // The colours of the kind's sprites, one entry a sprite.
    std::vector<pf::Color> SpriteColoursOf(const std::string& kind) {
        pf::TemplateRef fish = library.LoadTemplate("templates/fish/" + kind + ".json");
        pf::SceneObject* holder = engine.CreateObject("Holder");
        // The holder is inactive, so the fish made under it never becomes active in the scene; the
        // search below is therefore told to include inactive objects.
        holder->SetActive(false);
        std::vector<pf::Color> colours;
        for (const pf::SpriteRenderer* sprite :
             engine.Instantiate(*fish, &holder->GetTransform())->GetBehavioursInChildren<pf::SpriteRenderer>(true))
            colours.push_back(sprite->color);
        // Removes the holder and the fish under it at once, so no copy is left for later searches.
        engine.DestroyNow(holder);
        return colours;
    }
};

TEST_F(CatchLogPanelTest, CaughtKindsShowTheirCountsAndColoursAndTheOthersASilhouette) {
    // Stored before the menu boots, so the first opening already finds a caught Clownfish and a
    // Grouper with no record.
    ASSERT_TRUE(pf::SettingsStore::Current()->WriteInts(
        {{"Catch.Clownfish.Count", 2}, {"Catch.Clownfish.Best", 9}, {"Record.DeepestDive", 812}}));
    CatchLogPanel* panel = OpenLog();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown("DeepestDive"), "Deepest dive: 812M");
    EXPECT_EQ(Shown("Count_Clownfish"), "Caught: 2  Best: 9");
    EXPECT_EQ(Shown("Count_Grouper"), "Caught: 0  Best: 0");
    EXPECT_EQ(Shown("Name_Bonus_Lullfin"), "Lullfin");
    EXPECT_TRUE(engine.FindObjectsOfType<Fish>(true).empty()) << "the fish read for their drawings are gone";

    const std::vector<pf::Image*> caught = Drawing(*panel, "Clownfish");
    const std::vector<pf::Color> own = SpriteColoursOf("Clownfish");
    EXPECT_EQ(caught.size(), own.size());
    // Compares by membership and not by position, so the images may be built in another order than
    // the sprites.
    for (const pf::Image* image : caught)
        EXPECT_NE(std::find(own.begin(), own.end(), image->color), own.end()) << "the caught kind keeps its own colours";

    const std::vector<pf::Image*> unseen = Drawing(*panel, "Grouper");
    // Checked first, since an empty list would let the loop below pass without testing a colour.
    ASSERT_FALSE(unseen.empty());
    for (const pf::Image* image : unseen) {
        EXPECT_EQ(image->color.r, panel->silhouetteColor.r);
        EXPECT_EQ(image->color.b, panel->silhouetteColor.b);
    }

    Tap("关闭");  // a kind caught since is drawn in colour at the next opening
    ASSERT_TRUE(pf::SettingsStore::Current()->WriteInts({{"Catch.Grouper.Count", 1}}));
    Tap("CatchLog");
    // Only the stored count changed between the two openings, so the new colour shows that the
    // panel reads the store each time it opens.
    EXPECT_NE(Drawing(*panel, "Grouper").front()->color, panel->silhouetteColor);
    EXPECT_EQ(Drawing(*panel, "Grouper").size(), unseen.size()) << "the cells are built once";
}

TEST_F(CatchLogPanelTest, StoredValuesBelowZeroShowAsZero) {
    // The smallest 32-bit integer is written as a subtraction because 2147483648 does not fit an
    // int, so negating it would not give an int literal.
    ASSERT_TRUE(pf::SettingsStore::Current()->WriteInts({{"Catch.Clownfish.Count", -2147483647 - 1},
                                                         {"Catch.Clownfish.Best", -5},
                                                         {"Record.DeepestDive", -2147483647 - 1}}));
    ASSERT_NE(OpenLog(), nullptr);
    EXPECT_EQ(Shown("DeepestDive"), "Deepest dive: 0M");
    EXPECT_EQ(Shown("Count_Clownfish"), "Caught: 0  Best: 0");
}

TEST_F(CatchLogPanelTest, EveryKindTheSeaCanSpawnIsInTheLog) {
    std::string error;
    const std::optional<std::string> scene = library.ReadText("scenes/GamePlay.json", error);
    ASSERT_TRUE(scene) << error;
    std::set<std::string> sea;
    // Matches the quoted template paths in the raw scene text; the parentheses capture the path
    // without its quotes, which is the part inserted below.
    const std::regex fishPath("\"(templates/fish/[A-Za-z_]+\\.json)\"");
    for (auto it = std::sregex_iterator(scene->begin(), scene->end(), fishPath); it != std::sregex_iterator(); ++it)
        sea.insert((*it)[1]);
    // Guards against a pattern that finds nothing, which would leave the comparison with an empty
    // set.
    ASSERT_FALSE(sea.empty());

    CatchLogPanel* panel = OpenLog();
    ASSERT_NE(panel, nullptr);
    std::set<std::string> logged;
    // Empty slots in the list are skipped, as they have no path to read.
    for (const pf::TemplateRef& fish : panel->fishTemplates)
        if (fish) logged.insert(fish->path);
    // Equal sets work both ways: a kind missing from the log fails, and so does a logged kind the
    // scene does not mention.
    EXPECT_EQ(logged, sea);
}

}  // namespace
}  // namespace deepline
