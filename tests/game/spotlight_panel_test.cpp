// The spotlight's HUD panel: it fades itself in below the darkness start depth and out above it,
// and shows depth, power, range and the light's state as they come.
#include <gtest/gtest.h>

#include <string>

#include "Script/Hook/HookData.h"
#include "Script/Lighting/DarknessManager.h"
#include "Script/Lighting/SpotlightPanel.h"
#include "language_scope.h"
#include "light_scene.h"
#include "platform/io/format.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/visibility_group.h"

namespace deepline {
namespace {

// Builds the panel by hand on top of the light scene: labels, slider and status image go in under
// the names the panel looks up, while its root is inactive. It is activated once all of them
// exist.
class SpotlightHud : public testing_support::LightScene {
protected:
    SpotlightHud() {
        engine.CreateObject("Darkness")->AddBehaviour<DarknessManager>();
        pf::SceneObject* root = engine.CreateObject("SpotlightPanel");
        root->SetActive(false);
        root->AddBehaviour<pf::LayoutRect>();
        for (const char* name : {"PowerText", "DepthText", "RangeBonusText"})
            Label(root, name);
        pf::SceneObject* sliderObject = engine.CreateObject("PowerSlider", &root->GetTransform());
        sliderObject->AddBehaviour<pf::LayoutRect>();
        slider = sliderObject->AddBehaviour<pf::Slider>();
        pf::SceneObject* row = engine.CreateObject("Row", &root->GetTransform());
        status = engine.CreateObject("SpotlightStatus", &row->GetTransform())->AddBehaviour<pf::Image>();
        panel = root->AddBehaviour<SpotlightPanel>();
        // The image sits one level down inside Row, so the panel needs a path here and not just a
        // name.
        panel->spotlightStatusImageName = "Row/SpotlightStatus";
        root->SetActive(true);
        // The fixture adds no VisibilityGroup itself; the one found here has come with the panel.
        group = root->GetBehaviour<pf::VisibilityGroup>();
        // Runs after the panel is active, because the first power and range reports are sent here
        // and the panel has to be listening to show "100/100".
        spotlight->Initialize();
    }
    void Label(pf::SceneObject* root, const char* name) {
        pf::SceneObject* object = engine.CreateObject(name, &root->GetTransform());
        object->AddBehaviour<pf::LayoutRect>();
        object->AddBehaviour<pf::TextLabel>();
    }
    std::string Text(const std::string& name) const { return panel->GetTextContent(name); }

    SpotlightPanel* panel = nullptr;
    pf::Slider* slider = nullptr;
    pf::Image* status = nullptr;
    pf::VisibilityGroup* group = nullptr;
};

TEST_F(SpotlightHud, FadesInAtTheDarknessStartDepthAndOutAboveIt) {
    EXPECT_EQ(group->alpha, 0.0f) << "hidden from creation";
    // One unit above the start depth. A full second is longer than the fade, which is complete
    // after 0.8 seconds below, so a fade begun too early would show.
    SetDepth(999.0f);
    Run(1.0f);
    EXPECT_EQ(group->alpha, 0.0f);

    SetDepth(1000.0f);
    Run(0.2f);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f) << "a fade, not a jump";
    Run(0.6f);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(group->blocksPointer) << "the HUD never takes the player's hold";

    SetDepth(400.0f);
    Run(1.0f);
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(SpotlightHud, ShowsTheDepthEveryFifthOfASecond) {
    // 1234.6 is rounded to 1235, not cut to 1234.
    SetDepth(1234.6f);
    Released();
    EXPECT_EQ(Text("DepthText"), "1235M") << "the first tick refreshes at once";
    SetDepth(1300.0f);
    Run(0.1f);
    EXPECT_EQ(Text("DepthText"), "1235M");
    // Together with the 0.1 before, 0.22 seconds have passed, which is beyond the 0.2 between
    // refreshes.
    Run(0.12f);
    EXPECT_EQ(Text("DepthText"), "1300M");
}

TEST_F(SpotlightHud, ShowsPowerRangeAndTheLightsStateAsTheSpotlightReports) {
    EXPECT_EQ(Text("PowerText"), "100/100") << "the spotlight's start-up reports reach the panel";
    EXPECT_EQ(Text("RangeBonusText"), "Light range normal");
    // The text changes with the language alone; the spotlight sends no new report in between.
    const testing_support::ScopedLanguage chinese("zh");
    EXPECT_EQ(Text("RangeBonusText"), "光照范围 正常");
    EXPECT_EQ(status->color, (pf::Color{0.5f, 0.5f, 0.5f, 1.0f}));

    spotlight->AddMaxPower(5.0f);
    data->SetSpotlightCurrentPower(37.4f);
    // Adding nothing leaves the power at 37.4 and is done for the report it sends. The label
    // rounds to 37, while the slider keeps the fraction.
    spotlight->AddPower(0.0f);
    EXPECT_EQ(Text("PowerText"), "37/105");
    EXPECT_EQ(slider->maxValue, 105.0f);
    EXPECT_FLOAT_EQ(slider->value, 37.4f);

    struct Case {
        float factor;
        std::string text;
    };
    // Half a percent (1.005) is too little to show and reads as normal; 1.2 reads as +20%.
    for (const Case& c : {Case{1.005f, "光照范围 正常"}, Case{1.2f, "光照范围 +20%"}}) {
        // Bonuses add up, so without this reset the second case would start from 1.005 instead of
        // 1.
        spotlight->ResetForNewRound();
        spotlight->AddPermanentRangeBonus(c.factor - 1.0f);
        EXPECT_EQ(Text("RangeBonusText"), c.text) << c.factor;
    }
    testing_support::ScopedLanguage::UseWithAssets("en");
    spotlight->ResetForNewRound();
    spotlight->AddPermanentRangeBonus(0.2f);
    EXPECT_EQ(Text("RangeBonusText"), "Light range +20%");
    // UseWithAssets does not restore anything by itself, so Chinese is set again by hand while the
    // ScopedLanguage above is still in force.
    testing_support::ScopedLanguage::UseWithAssets("zh");

    // At 2000 the light switches on, and the status image goes from grey to green.
    SetDepth(2000.0f);
    Released();
    EXPECT_EQ(status->color, (pf::Color{0.0f, 1.0f, 0.0f, 1.0f}));
}

}  // namespace
}  // namespace deepline
