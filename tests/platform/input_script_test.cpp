// Input scripts: the parser's errors name their lines; the player drives the pointer state at
// the scripted times and fails, naming the line, when the UI is not as expected.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/base/log.h"
#include "platform/io/input_script.h"
#include "platform/io/input_script_player.h"

namespace pf {
namespace {

// A failed parse is a non-fatal failure here and yields an empty script, so a caller must check
// the size before it indexes commands. The name "run.txt" is the one that the player's errors
// quote later.
InputScript Parse(std::string_view text) {
    std::vector<std::string> errors;
    std::optional<InputScript> script = ParseInputScript(text, "run.txt", errors);
    EXPECT_TRUE(script) << ::testing::PrintToString(errors);
    return script ? *script : InputScript{};
}

TEST(ScriptParser, ReadsEveryCommandInTimeOrder) {
    const InputScript s = Parse(
        "# a comment line\n"
        "at 3 release\n"
        "at 0.5 press 360 900   # trailing comment\n"
        "\n"
        "at 1 move 300.5 950\n"
        "at 1 touch-down 2 10 20\r\n"
        "at 2 touch-move 2 11 21\n"
        "at 2 touch-up 2\n"
        "at 2 touch-cancel 0\n"
        "at 5 tap-button Go On\n"
        "at 6 expect-text Gold   Gold:  35  \n"
        "at 7 tap-button Buy#2 # the second row\n"
        "at 8 expect-text Rank No.#1\n"
        "at 9 quit\n");
    // Fourteen lines less the comment line and the blank one leave twelve commands. The touch-down
    // line ending in "\r\n" has to parse as well.
    ASSERT_EQ(s.commands.size(), 12u);
    EXPECT_EQ(s.commands[0].action, InputScriptAction::Press);
    // The line number is the place in the text, counting comment lines, and it stays with the
    // command through the sort by time.
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[0].position, Vec2(360, 900));
    EXPECT_EQ(s.commands[1].action, InputScriptAction::Move);  // same time as the touch: file order kept
    EXPECT_EQ(s.commands[1].position.x, 300.5f);
    EXPECT_EQ(s.commands[2].action, InputScriptAction::TouchDown);
    EXPECT_EQ(s.commands[2].touchId, 2);
    // The release is written first but is due at 3, so the six commands due at 0.5, 1 and 2 go
    // before it.
    EXPECT_EQ(s.commands[6].action, InputScriptAction::Release);
    EXPECT_EQ(s.commands[7].name, "Go On");
    EXPECT_EQ(s.commands[8].name, "Gold");
    // The first word is the control's name and the rest is the text: spaces around it are trimmed,
    // while the double space inside it is kept.
    EXPECT_EQ(s.commands[8].text, "Gold:  35");
    EXPECT_EQ(s.commands[9].name, "Buy#2") << "a '#' inside a word is no comment";
    EXPECT_EQ(s.commands[10].text, "No.#1");
    EXPECT_EQ(s.commands[11].action, InputScriptAction::Quit);
}

TEST(ScriptParser, EveryMalformedLineIsReportedWithItsNumber) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"press 1 2", "a line starts with \"at TIME\""},
        {"at soon press 1 2", "\"at\" needs a time"},
        {"at -1 release", "\"at\" needs a time"},
        {"at 1", "no command after the time"},
        {"at 1 jump", "unknown command \"jump\""},
        {"at 1 press 1", "press takes X Y"},
        {"at 1 press 1 2 3", "press takes X Y"},
        {"at 1 move x 2", "X and Y are numbers"},
        {"at 1 release now", "release takes nothing"},
        {"at 1 touch-down -1 5 5", "touch ID is a whole number"},
        {"at 1 touch-up", "touch-up takes ID"},
        {"at 1 tap-button", "tap-button takes NAME"},
        {"at 1 expect-text", "expect-text takes NAME TEXT"},
        {"at 1 quit please", "quit takes nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> errors;
        // The bad line is the third one, behind a good command and a comment, so the expected
        // number shows that comment lines count. The good lines around it must add no errors of
        // their own.
        const std::string text = std::string("at 0 release\n# fine\n") + c.line + "\nat 9 quit\n";
        EXPECT_FALSE(ParseInputScript(text, "run.txt", errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("run.txt:3: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseInputScript("at 1 jump\nat 2 quit\nat x quit\n", "two.txt", errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].rfind("two.txt:3: ", 0), 0u);

    std::string many;
    // With 100000 bad lines, twenty are named and a last entry counts the other 99980, so the
    // error list stays short however long the file is.
    for (int i = 0; i < 100000; ++i) many += "bad line\n";
    errors.clear();
    EXPECT_FALSE(ParseInputScript(many, "many.txt", errors));
    ASSERT_EQ(errors.size(), 21u) << "twenty named, the rest counted";
    EXPECT_EQ(errors[19].rfind("many.txt:20: ", 0), 0u);
    EXPECT_EQ(errors[20], "many.txt: 99980 more malformed lines not shown");
}

// Plays scripts against a real pointer state with a clock set by hand: the time passed to Step is
// the player's "now". The UI is replaced by two lookups and the log is captured, since a failing
// command gives its reason there.
class ScriptPlay : public ::testing::Test {
protected:
    // Scripts measure y from the top of the screen and the pointer state from the bottom, so this
    // height is needed to convert: a scripted y of 900 becomes 1280 - 900 = 380.
    static constexpr int kHeight = 1280;

    InputScriptPlayer::Status Step(InputScriptPlayer& player, double now) {
        // The frame starts before the player advances, so that the presses and releases it feeds
        // count as this frame's edges when a test reads them after Step.
        input.BeginFrame();
        return player.Advance(now, input, kHeight);
    }

    Engine engine;
    PointerInput& input = engine.System<PointerInput>();
    LogCapture log;
    // The first lookup finds a button's centre, the second a control's shown text. An empty result
    // means that no such control is shown, which the player reports as a failure.
    InputScriptControls ui{[](std::string_view name) -> std::optional<Vec2> {
                         if (name == "Start") return Vec2(100, 200);
                         return std::nullopt;
                     },
                     [](std::string_view name) -> std::optional<std::string> {
                         if (name == "Gold") return "Gold: 35";
                         return std::nullopt;
                     }};
};

TEST(ScriptFile, AScriptThatIsNoReadableFileIsRefusedSayingWhy) {
    // The process ID in the name keeps test processes that run at the same time out of each
    // other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("deepline-script-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);  // opening it for reading must not wait for a writer
    const std::pair<const char*, const char*> cases[] = {
        {"folder", "folder: is a folder, not a file"},
        {"pipe", "pipe: is a named pipe, not a file"},
        {"none", "none: cannot be read: No such file or directory"},
    };
    for (const auto& [name, said] : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(LoadInputScriptFile((dir / name).string(), errors));
        ASSERT_EQ(errors.size(), 1u);
        // Joining the folder and the message gives the full path followed by the reason, because
        // each message starts with the file's own name.
        EXPECT_EQ(errors[0], (dir / said).string());
    }
    std::filesystem::remove_all(dir);
}

TEST_F(ScriptPlay, PointerCommandsTakeEffectAtTheirTimeInEngineCoordinates) {
    InputScriptPlayer player(Parse("at 0.5 press 360 900\nat 0.6 move 300 1000\nat 0.7 release\n"
                              "at 0.8 touch-down 3 10 20\nat 0.9 touch-cancel 3\n"),
                        ui);
    // Just short of 0.5 nothing may happen yet; a command is due once the time reaches its own, as
    // the next step shows.
    Step(player, 0.49);
    EXPECT_FALSE(input.GetMouseButton(0));
    Step(player, 0.5);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), Vec2(360, kHeight - 900));
    Step(player, 0.6);
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), Vec2(300, kHeight - 1000));
    Step(player, 0.7);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    Step(player, 0.8);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(0).position, Vec2(10, kHeight - 20));
    // The last command has run, yet the status stays Running: a script that is used up does not
    // count as one that quit.
    EXPECT_EQ(Step(player, 0.9), InputScriptPlayer::Status::Running);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Cancelled);
}

TEST_F(ScriptPlay, TapButtonPressesAtTheButtonCentreAndReleasesNextFrame) {
    InputScriptPlayer player(Parse("at 0 tap-button Start\n"), ui);
    Step(player, 0.0);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), Vec2(100, 200));  // already y up
    // The script holds no release. The player remembers the tap and lets the button go on its next
    // advance, so the press lasts one frame.
    Step(player, 0.1);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(ScriptPlay, QuitEndsThePlayAndLaterCommandsDoNotRun) {
    // Both commands are due at 1 and keep their file order, so the quit comes first and must stop
    // the press that is due in the same step.
    InputScriptPlayer player(Parse("at 1 quit\nat 1 press 1 1\n"), ui);
    EXPECT_EQ(Step(player, 1.0), InputScriptPlayer::Status::Quit);
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(ScriptPlay, CommandsThatCannotBeCarriedOutFailNamingTheLine) {
    struct Case {
        const char* script;
        bool withUi;
        const char* error;
    };
    const Case cases[] = {
        {"at 0 expect-text Gold Gold: 35\nat 0 expect-text Gold Gold: 36\n", true,
         "script run.txt:2: expect-text Gold: shows \"Gold: 35\", expected \"Gold: 36\""},
        {"\nat 0 expect-text Silver 1\n", true, "script run.txt:2: expect-text Silver: no shown text control named \"Silver\""},
        {"at 0 tap-button Stop\n", true, "script run.txt:1: tap-button Stop: no visible, interactable button named \"Stop\""},
        {"at 0 tap-button Start\n", false, "script run.txt:1: tap-button Start: this build has no UI controls"},
        {"at 0 press 5 5\nat 0 tap-button Start\n", true,
         "script run.txt:2: tap-button Start: the mouse button is held by an earlier press; release it first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The capture is shared by the cases, so it is emptied to keep an earlier case's error
        // from satisfying a later one.
        log.Clear();
        InputScriptPlayer player(Parse(c.script), c.withUi ? ui : InputScriptControls{});
        EXPECT_EQ(Step(player, 0.0), InputScriptPlayer::Status::Failed);
        EXPECT_TRUE(log.Has(LogLevel::Error, c.error)) << ::testing::PrintToString(log.Messages());
    }
}

}  // namespace
}  // namespace pf
