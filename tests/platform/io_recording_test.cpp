// Recordings: what the recorder writes reads back exactly (every event kind, awkward floats, frame
// lengths and screen changes), a replay gives it back frame by frame, and a malformed line is
// named by FILE:LINE.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/base/clock.h"
#include "platform/base/content_hash.h"
#include "platform/core/engine.h"
#include "platform/input/pointer_input.h"
#include "platform/io/asset_library.h"
#include "platform/io/input_recorder.h"
#include "platform/io/recording_player.h"

namespace pf {
namespace {

namespace fs = std::filesystem;
using Kind = PointerEvent::Kind;

// What a frame of the test run feeds, and how long and how big it is.
struct FedFrame {
    float seconds;
    int width;
    int height;
    std::vector<PointerEvent> pointer;
    std::vector<std::string> notes;  // "escape", "away", "back", before the pointer events
};

// One run serves both as the input to record and as the expected result. Frames count from 1 in
// the file; frames 2 and 6 repeat the length before them and hold no events, so they get no line.
// Frame 4 keeps its length but changes the screen size.
const std::vector<FedFrame>& FedRun() {
    static const std::vector<FedFrame> frames = {
        {0.018187642f, 720, 1280, {{Kind::MousePresent, 0, {}, false}, {Kind::MousePosition, 0, {0.1f, 1279.9f}, false}}, {"back"}},
        {0.018187642f, 720, 1280, {}, {}},
        {0.016f, 720, 1280, {{Kind::MouseButton, 0, {}, true}, {Kind::MouseButton, 2, {}, false}}, {}},
        {0.016f, 1080, 1920, {{Kind::TouchDown, 7, {1073.4375f, 2.5e-7f}, false}, {Kind::TouchMove, 7, {-3.0f, 1e30f}, false}}, {"escape"}},
        {1e-9f, 1080, 1920, {{Kind::TouchUp, 7, {}, false}, {Kind::TouchCancel, 8, {}, false}}, {"away", "back"}},
        {1e-9f, 1080, 1920, {}, {}},
    };
    return frames;
}

class RecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("deepline-recording-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "assets" / "scenes");
        // This is the one asset of the run; its content "{}" is what the recorded hash is checked
        // against.
        std::ofstream(dir / "assets" / "scenes" / "Boot.json") << "{}";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Records FedRun() through the pointer state's tap, as the app does, and returns the file.
    std::string Record() {
        AssetLibrary library(dir / "assets");
        std::string error;
        // The asset is read before the recorder opens, and the recording must still list it with
        // its hash. The text itself is not needed.
        library.ReadText("scenes/Boot.json", error);
        Engine engine;
        PointerInput& input = Input();
        InputRecorder recorder;
        const std::string file = (dir / "run.rec").string();
        // The header takes the version, the seed, the screen size and the settings. The seed is
        // the largest unsigned 64-bit value, which a signed number or a double on the way would
        // not keep.
        EXPECT_TRUE(recorder.Open(file, {"9.9.9", 18446744073709551615ull, 720, 1280, {{"PlayerGoldTotal", -35}}}, &library, error))
            << error;
        // From here the pointer state shows the recorder the events it is fed, so the loop below
        // hands over just the notes and the frame ends itself.
        input.SetTap(&recorder);
        for (const FedFrame& frame : FedRun()) {
            input.BeginFrame();
            for (const std::string& note : frame.notes) {
                if (note == "escape") recorder.NoteKey(kEscapeKey);
                else recorder.NoteAway(note == "away");
            }
            for (const PointerEvent& e : frame.pointer) input.Feed(e);
            // The length and screen size are given when a frame ends, after its events, although
            // in the file the "frame" line comes before them.
            recorder.EndFrame(frame.seconds, frame.width, frame.height);
        }
        // The recorder is a local that is destroyed before the engine, so the pointer state must
        // let go of it first.
        input.SetTap(nullptr);
        // Finish comes before the file is read back, since a recording without its "end" line is
        // refused.
        EXPECT_TRUE(recorder.Finish(error)) << error;
        return file;
    }

    fs::path dir;
};

bool SameEvent(const PointerEvent& a, const PointerEvent& b) {
    // Fields that a kind has no use for are compared too, so they must read back as the zero or
    // false they were fed with.
    return a.kind == b.kind && a.id == b.id && a.position == b.position && a.on == b.on;
}

TEST_F(RecordingTest, EveryEventKindFrameLengthAndScreenReadsBackExactly) {
    std::vector<std::string> errors;
    const std::optional<Recording> read = LoadRecordingFile(Record(), errors);
    ASSERT_TRUE(read) << ::testing::PrintToString(errors);
    EXPECT_EQ(read->header.version, "9.9.9");
    EXPECT_EQ(read->header.seed, 18446744073709551615ull);
    EXPECT_EQ(read->header.settings.at("PlayerGoldTotal"), -35);
    // Frame 6 has no line of its own; the "end" line is what tells that the run had six frames.
    EXPECT_EQ(read->endFrame, 6);
    ASSERT_EQ(read->assets.size(), 1u);
    EXPECT_EQ(read->assets.begin()->first, "scenes/Boot.json");
    EXPECT_EQ(read->assets.begin()->second, ContentHash("{}"));

    // The replay gives every frame its length, screen and events, in the order they were fed.
    std::vector<std::string> notes;
    // The player hands keys and away changes to these callbacks instead of the pointer state. They
    // write the same words that FedRun uses, so that each frame's notes can be compared directly.
    RecordingPlayer player(*read, {[&](std::string_view key) { notes.emplace_back(key); },
                                   [&](bool away) { notes.emplace_back(away ? "away" : "back"); }});
    struct Seen : PointerInputTap {
        std::vector<PointerEvent> events;
        bool Pass(const PointerEvent& e) override {
            events.push_back(e);
            return true;
        }
    };
    Engine engine;
    DisplaySettings display;
    for (const FedFrame& frame : FedRun()) {
        ASSERT_FALSE(player.Done());
        PointerInput& input = Input();
        // A live event the replay stands in for is held back.
        input.SetTap(&player);
        input.SetMousePosition({5.0f, 5.0f});
        // The run never moves the mouse to (5, 5), so reading that position would mean the live
        // event had got through.
        EXPECT_NE(input.MousePosition(), Vec2(5.0f, 5.0f));
        Seen seen;
        // A second tap replaces the player before the frame is replayed; it would collect whatever
        // the replay sends through the tap, and must end up empty.
        input.SetTap(&seen);
        notes.clear();
        // The replay's own events go past the tap.
        const float seconds = player.BeginFrame(display, input);
        EXPECT_EQ(seconds, frame.seconds);
        EXPECT_EQ(display.screenWidth, frame.width);
        EXPECT_EQ(display.screenHeight, frame.height);
        EXPECT_EQ(notes, frame.notes);
        EXPECT_TRUE(seen.events.empty());
        // Seen goes out of scope with this pass of the loop, so it may not stay set as the tap.
        input.SetTap(nullptr);
    }
    EXPECT_TRUE(player.Done());
    // Frames 2 to 6 hold no mouse position, so the one from frame 1 must still stand after the
    // replay.
    EXPECT_EQ(Input().MousePosition(), Vec2(0.1f, 1279.9f));

    // The events themselves, line by line.
    std::vector<PointerEvent> recorded;
    for (const RecordedFrame& f : read->frames)
        for (const RecordedEvent& e : f.events)
            if (e.kind == RecordedEvent::Kind::Pointer) recorded.push_back(e.pointer);
    std::vector<PointerEvent> fed;
    for (const FedFrame& f : FedRun()) fed.insert(fed.end(), f.pointer.begin(), f.pointer.end());
    ASSERT_EQ(recorded.size(), fed.size());
    for (size_t i = 0; i < fed.size(); ++i) EXPECT_TRUE(SameEvent(recorded[i], fed[i])) << "event " << i;
}

TEST_F(RecordingTest, FramesWithoutLinesTakeTheLastLengthAndAreNotWritten) {
    const std::string file = Record();
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("frame 2"), std::string::npos) << "frame 2 is as long as frame 1, with nothing in it: " << text;
    // Lengths are written with few digits, 0.016 rather than the float's long exact decimal value,
    // and still have to read back as the same float.
    EXPECT_NE(text.find("frame 3 0.016\n"), std::string::npos) << text;
    EXPECT_NE(text.find("frame 5 1e-09\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("frame 6"), std::string::npos) << "frame 6 has nothing of its own: " << text;
    EXPECT_NE(text.find("screen 1080 1920\n"), std::string::npos);
}

TEST_F(RecordingTest, ASnapshotIsAWholeRecordingAndTheFileGoesOn) {
    AssetLibrary library(dir / "assets");
    InputRecorder recorder;
    std::string error;
    const std::string file = (dir / "run.rec").string();
    ASSERT_TRUE(recorder.Open(file, {"1", 1, 10, 10, {}}, &library, error));
    recorder.EndFrame(0.5f, 10, 10);
    std::vector<std::string> errors;
    // Finish has not been called yet, so the snapshot must bring its own "end" line to parse, here
    // for the one frame ended so far.
    const std::optional<Recording> snapshot = ParseRecording(recorder.Snapshot(), "snapshot", errors);
    ASSERT_TRUE(snapshot) << ::testing::PrintToString(errors);
    EXPECT_EQ(snapshot->endFrame, 1);
    // Taking the snapshot may not close the recording: this second frame has to reach the file,
    // which then ends at 2.
    recorder.EndFrame(0.5f, 10, 10);
    ASSERT_TRUE(recorder.Finish(error));
    const std::optional<Recording> whole = LoadRecordingFile(file, errors);
    ASSERT_TRUE(whole) << ::testing::PrintToString(errors);
    EXPECT_EQ(whole->endFrame, 2);
}

TEST(RecordingParser, MalformedLinesAreNamedByFileAndLine) {
    const std::string head = "deepline-recording 1\nversion 1\nseed 1\nscreen 720 1280\n";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"at 0.5 press 1 2\n", "r.txt:1: not a recording"},
        {"deepline-recording 2\n", "r.txt:1: recording format 2"},
        {"deepline-recording 1\nseed x\n", "r.txt:2: seed takes"},
        {"deepline-recording 1\nseed 1\nframe 1 0.1\nend 1\n", "r.txt:3: the header has no \"version\""},
        {head + "mouse 1 2\n", "r.txt:5: \"mouse\" before the first \"frame\""},
        {head + "frame 1\nend 1\n", "r.txt:5: the first frame needs its length"},
        {head + "frame 2 0.1\nframe 2\nend 2\n", "r.txt:6: frame 2 after frame 2"},
        {head + "frame 1 -0.1\nend 1\n", "r.txt:5: a frame's length"},
        {head + "frame 1 0.1\nfinger-down 1 2\nend 1\n", "r.txt:6: finger-down takes ID X Y"},
        {head + "frame 1 0.1\nmouse 1 nan\nend 1\n", "r.txt:6: mouse takes X Y; X and Y"},
        {head + "frame 1 0.1\nkey f11\nend 1\n", "r.txt:6: key takes NAME"},
        {head + "frame 1 0.1\nmouse-present 2\nend 1\n", "r.txt:6: mouse-present takes 1 or 0"},
        {head + "frame 1 0.1\njump\nend 1\n", "r.txt:6: unknown line \"jump\""},
        {head + "frame 1 0.1\nseed 2\nend 1\n", "r.txt:6: \"seed\" belongs to the header"},
        {head + "frame 1 0.1\nasset a.json 12\nend 1\n", "r.txt:6: asset takes PATH"},
        {head + "frame 1 0.1\nasset a.json 0123456789abcdef\nframe 2\nend 2\n", "r.txt:7: \"frame\" after the \"asset\" lines"},
        {head + "frame 3 0.1\nend 2\n", "r.txt:6: end takes the number of the run's last frame, 3"},
        {head + "frame 1 0.1\nend 1\nmouse 1 1\n", "r.txt:7: nothing may follow"},
        {head + "frame 1 0.1\n", "r.txt: no \"end\" line"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(ParseRecording(c.text, "r.txt", errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        // The first error alone is compared, and by its start, so a case may cause further errors
        // and the message may go on after the expected part.
        EXPECT_EQ(errors.front().rfind(c.error, 0), 0u) << "got: " << errors.front() << "\nwanted: " << c.error;
    }
}

TEST(RecordingParser, AnAssetPathMayHoldSpaces) {
    std::vector<std::string> errors;
    const std::optional<Recording> r = ParseRecording(
        "deepline-recording 1\nversion 1\nseed 1\nscreen 1 1\nframe 1 0\nasset a b.json 00000000000000ff\nend 4\n", "r", errors);
    ASSERT_TRUE(r) << ::testing::PrintToString(errors);
    // The hash is the last word of the line, read as sixteen hex digits (ff is 255), and what
    // stands before it is the path, spaces included.
    EXPECT_EQ(r->assets.at("a b.json"), 255u);
    // "end" may lie past the last written frame: frames 2 to 4 had nothing to record.
    EXPECT_EQ(r->endFrame, 4);
}

}  // namespace
}  // namespace pf
