// Scripted runs through the real input path: the script player feeds the pointer state, the
// frame's UI dispatch turns it into clicks, and the script reads texts back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/pointer_input.h"
#include "platform/base/log.h"
#include "platform/io/input_script.h"
#include "platform/io/input_script_player.h"
#include "platform/ui/control_queries.h"
#include "platform/ui/text_label.h"
#include "ui_test_support.h"

namespace pf {
namespace {

using namespace uitest;

// Fixture with a Start button on an open menu panel and a Gold text on a closed result panel.
// Clicking Start counts the click and swaps the panels, so a script can tap and then read the
// outcome.
class UiScriptTest : public ::testing::Test {
protected:
    UiScriptTest() {
        engine.Display().screenWidth = 540;
        engine.Display().screenHeight = 960;
        Button* start = MakeButton(engine, "Start", menu, {360, 400});
        // Result is the later sibling and fills the canvas, so left open its background would
        // catch the tap meant for Start.
        Close(result);
        SceneObject* gold = MakeRect(engine, "Gold", result, {360, 900}, {400, 80});
        gold->AddBehaviour<TextLabel>()->text = "Gold: 35";
        start->onClick.Subscribe([this] {
            ++starts;
            Close(menu);
            Open(result);
        });
    }

    // Runs the script frame by frame, as the game's loop does, until it ends or fails.
    InputScriptPlayer::Status Play(const char* text) {
        std::vector<std::string> errors;
        std::optional<InputScript> script = ParseInputScript(text, "test.script", errors);
        EXPECT_TRUE(script) << (errors.empty() ? "" : errors[0]);
        InputScriptPlayer player(std::move(*script), InputScriptControls{&FindButtonScreenCenter, &ReadControlText});
        PointerInput& input = engine.System<PointerInput>();
        // At 1/60 second a frame, 600 frames give a script 10 seconds of engine time. One still
        // running after that drops out of the loop, so a script that never finishes cannot hang
        // the test.
        for (int frame = 0; frame < 600; ++frame) {
            input.BeginFrame();
            // Belongs between BeginFrame and Frame: touches written by a step are dispatched in
            // the Frame call below, so later steps see their effect. The screen height is passed
            // because scripts measure y from the top and the engine from the bottom.
            const auto status = player.Advance(engine.Clock().unscaledTime, input, engine.Display().screenHeight);
            if (status != InputScriptPlayer::Status::Running) return status;
            engine.Frame(1.0f / 60.0f);
        }
        return player.Current();
    }

    // Declaration order is build order: the engine first, then the canvas, then the panels that
    // hang under it. All exist before the constructor body uses them.
    Engine engine;
    LogCapture log;
    SceneObject* canvas = MakeCanvas(engine);
    SceneObject* menu = MakePanel(engine, "Menu", canvas);
    SceneObject* result = MakePanel(engine, "Result", canvas);
    int starts = 0;
};

// The 0.2 seconds between the tap and the text check are about 12 frames, which leaves time for
// the click and the panel swap.
TEST_F(UiScriptTest, TapButtonClicksOnceThroughThePointerAndExpectTextReadsTheOpenPanel) {
    EXPECT_EQ(InputScriptPlayer::Status::Quit, Play("at 0.1 tap-button Start\n"
                                               "at 0.3 expect-text Gold Gold: 35\n"
                                               "at 0.4 quit\n"));
    EXPECT_EQ(1, starts);
}

TEST_F(UiScriptTest, AButtonOnAClosedPanelCannotBeTapped) {
    EXPECT_EQ(InputScriptPlayer::Status::Failed, Play("at 0.1 tap-button Start\n"
                                                 "at 0.3 tap-button Start\n"
                                                 "at 0.4 quit\n"));
    EXPECT_EQ(1, starts);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(LogLevel::Error, log.lines.back().level);
    EXPECT_NE(std::string::npos, log.lines.back().message.find("test.script:2")) << log.lines.back().message;
}

TEST_F(UiScriptTest, TextOnAClosedPanelFailsTheRun) {
    // The label does hold "Gold: 35", but without a tap the result panel is still closed, so being
    // hidden is what fails the step.
    EXPECT_EQ(InputScriptPlayer::Status::Failed, Play("at 0.1 expect-text Gold Gold: 35\n"));
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(LogLevel::Error, log.lines.back().level);
    EXPECT_NE(std::string::npos, log.lines.back().message.find("no shown text")) << log.lines.back().message;
}

TEST_F(UiScriptTest, AWrongTextFailsTheRunShowingWhatIsThere) {
    EXPECT_EQ(InputScriptPlayer::Status::Failed, Play("at 0.1 tap-button Start\nat 0.3 expect-text Gold Gold: 36\n"));
    // The script asks for 36, so finding 35 in the message shows that it quotes the label's real
    // text.
    EXPECT_NE(std::string::npos, log.lines.back().message.find("Gold: 35")) << log.lines.back().message;
}

TEST_F(UiScriptTest, APressAndReleaseScriptedByHandClicksLikeAFinger) {
    // The button's centre is (270, 300) in engine pixels: 960 - 300 = 660 from the top.
    EXPECT_EQ(InputScriptPlayer::Status::Quit, Play("at 0.1 touch-down 0 270 660\n"
                                               "at 0.2 touch-up 0\n"
                                               "at 0.3 quit\n"));
    EXPECT_EQ(1, starts);
}

}  // namespace
}  // namespace pf
