/*
 * Checks that a UI panel described as JSON text can be read, instantiated and used, and that a bad
 * field name is refused with a helpful message. The first test takes the text through
 * ReadTemplateText and Instantiate, then clicks, reads and inspects the live objects. The second
 * stops at reading and looks at the captured log.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/io/asset_reader.h"
#include "platform/base/log.h"
#include "platform/ui/button.h"
#include "platform/ui/control_queries.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_system.h"

namespace pf {
namespace {

// A panel as the game's templates describe one: its own canvas, a group, named controls.
constexpr const char* kPanel = R"({"root": {
  "name": "Award",
  "behaviours": [
    {"type": "LayoutRect"}, {"type": "UiCanvas", "fields": {"sortingOrder": 2}}, {"type": "PointerHitTester"},
    {"type": "VisibilityGroup", "fields": {"alpha": 1, "interactable": true, "blocksPointer": true}}
  ],
  "children": [
    {"name": "Continue", "behaviours": [
      {"type": "LayoutRect", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                        "anchoredPosition": [0, 100], "sizeDelta": [300, 90]}},
      {"type": "Image", "fields": {"color": "#3366CCFF", "fillDirection": "RightToLeft"}},
      {"type": "Button"}]},
    {"name": "Gold", "behaviours": [
      {"type": "LayoutRect"}, {"type": "LegacyTextLabel", "fields": {"text": "Gold: 35", "fontSize": 48}}]},
    {"name": "Power", "behaviours": [
      {"type": "LayoutRect"}, {"type": "Slider", "fields": {"maxValue": 105, "value": 37.4,
                                                          "fillRect": {"ref": "Award/Power/Fill"}}}],
     "children": [{"name": "Fill", "behaviours": [{"type": "LayoutRect"}, {"type": "Image"}]}]}
  ]}})";

TEST(UiTemplate, APanelFromAFileShowsItsTextsAndItsButtonClicks) {
    Engine engine;
    LogCapture log;
    const std::shared_ptr<Template> panel = ReadTemplateText(kPanel, "templates/panels/Award.json", nullptr);
    // Stops here on a failed read, since the template is dereferenced next; the first log line
    // tells why it failed.
    ASSERT_TRUE(panel) << (log.lines.empty() ? "" : log.lines[0].message);
    SceneObject* award = engine.Instantiate(*panel);

    int clicks = 0;
    award->GetTransform().Find("Continue")->Owner().GetBehaviour<Button>()->onClick.Subscribe([&] { ++clicks; });
    const std::optional<Vec2> center = FindButtonScreenCenter("Continue");
    ASSERT_TRUE(center);
    // The button is anchored to the middle of the bottom edge, x 360, with its pivot on its own
    // lower edge. That edge sits at y 100, and half the height of 90 puts the centre at 145.
    EXPECT_EQ(Vec2(360, 145), *center);
    UiSystem& ui = engine.System<UiSystem>();
    // Pointer phases go straight to the UI system, so no frame has to run. Down and up at the same
    // point with the same pointer id make one click.
    ui.HandlePointer(0, UiPointerPhase::Down, *center);
    ui.HandlePointer(0, UiPointerPhase::Up, *center);
    EXPECT_EQ(1, clicks);

    EXPECT_EQ(std::optional<std::string>("Gold: 35"), ReadControlText("Gold"));
    auto* slider = award->GetTransform().Find("Power")->Owner().GetBehaviour<Slider>();
    EXPECT_FLOAT_EQ(37.4f, slider->value);
    // The reference was written as a path from the root, Award/Power/Fill, so a set fillRect shows
    // that the path was resolved.
    EXPECT_TRUE(slider->fillRect);
}

TEST(UiTemplate, AMistypedFieldIsReportedWithItsPlace) {
    Engine engine;
    LogCapture log;
    const char* bad = R"({"root": {"name": "P", "behaviours": [{"type": "VisibilityGroup", "fields": {"blockPointer": false}}]}})";
    EXPECT_FALSE(ReadTemplateText(bad, "templates/panels/P.json", nullptr));
    ASSERT_FALSE(log.lines.empty());
    // The template says blockPointer, without the s. The search is for the correct spelling, so a
    // message that merely repeated the mistyped name would not pass.
    EXPECT_NE(std::string::npos, log.lines[0].message.find("blocksPointer")) << log.lines[0].message;
}

}  // namespace
}  // namespace pf
