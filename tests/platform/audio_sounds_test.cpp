// The sound bank over a recording output: sounds are found by name and decoded once, bad files
// become silence with one warning naming them, a silent output reads and says nothing, and the
// master mute reaches the output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/sounds.h"
#include "platform/base/log.h"
#include "recording_sound_output.h"

namespace pf {
namespace {

using testing_support::RecordingOutput;


// A folder of its own with a copy of the built tap sound, a broken file and an empty one.
class SoundFolder : public ::testing::Test {
protected:
    // Each test gets the folder anew; clearing it first removes what a stopped run with the same
    // process id may have left. The broken file begins like an Ogg stream, so a look at its first
    // four bytes is not enough to reject it.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("deepline-sounds-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(std::filesystem::path(DEEPLINE_TEST_SOUNDS_DIR) / "tap.ogg", dir / "tap.ogg");
        std::ofstream(dir / "broken.ogg") << "OggS but not really a sound";
        // Opening the stream and dropping it at once leaves a file of zero bytes.
        std::ofstream(dir / "empty.ogg");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(SoundFolder, ABuiltSoundIsDecodedOnceAndPlayedThroughItsBuffer) {
    // The output is declared before the bank that is given it, so it also outlives the bank at the
    // end of the test.
    RecordingOutput out;
    Sounds sounds(out, dir);
    const SoundId tap = sounds.Find("tap");
    // Same name, same id, and a single buffer made below: the second Find neither decodes nor
    // uploads again.
    EXPECT_EQ(sounds.Find("tap"), tap);
    ASSERT_EQ(out.madeFrames.size(), 1u);
    EXPECT_GT(out.madeFrames[0], 1000u);  // tens of milliseconds at 22.05 kHz
    EXPECT_EQ(out.lastChannels, 1);
    EXPECT_EQ(out.lastRate, 22050);

    sounds.PlayOnce(tap, 0.5f, 1.2f);
    const VoiceId loop = sounds.StartLoop(tap, 0.3f, 0.8f);
    // Changing a loop must reach the output as an adjustment of the running voice. Only the
    // one-shot and the loop count as played, which is why two entries are expected.
    sounds.SetLoop(loop, 0.4f, 0.9f);
    sounds.StopLoop(loop);
    ASSERT_EQ(out.played.size(), 2u);
    EXPECT_FALSE(out.played[0].loop);
    EXPECT_FLOAT_EQ(out.played[0].pitch, 1.2f);
    EXPECT_TRUE(out.played[1].loop);
    ASSERT_EQ(out.adjusted.size(), 1u);
    EXPECT_FLOAT_EQ(out.adjusted[0].gain, 0.4f);
    EXPECT_EQ(out.stopped, std::vector<VoiceId>{loop});
}

TEST_F(SoundFolder, GainAndPitchAreKeptInRangeWhateverTheCallerAsks) {
    RecordingOutput out;
    Sounds sounds(out, dir);
    const SoundId tap = sounds.Find("tap");
    struct Case {
        // Gain is held to 0 to 1 and pitch to 0.25 to 4, so 2.0 and 10.0 become 1.0 and 4.0. NaN
        // must end at the lower bounds; std::clamp would pass it through, since every comparison
        // with NaN is false.
        float gain, pitch, wantGain, wantPitch;
    } cases[] = {{2.0f, 10.0f, 1.0f, 4.0f}, {-1.0f, 0.0f, 0.0f, 0.25f}, {NAN, NAN, 0.0f, 0.25f}, {0.5f, 1.0f, 0.5f, 1.0f}};
    for (const Case& c : cases) sounds.PlayOnce(tap, c.gain, c.pitch);
    // The sizes must match before both lists are walked with one index.
    ASSERT_EQ(out.played.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FLOAT_EQ(out.played[i].gain, cases[i].wantGain) << "case " << i;
        EXPECT_FLOAT_EQ(out.played[i].pitch, cases[i].wantPitch) << "case " << i;
    }
}

TEST_F(SoundFolder, AMissingOrBrokenSoundIsOneWarningNamingItThenSilence) {
    RecordingOutput out;
    Sounds sounds(out, dir);
    LogCapture log;
    // Four ways to fail: no file, bad content, no content, and a name that carries a path step.
    for (const char* name : {"missing", "broken", "empty", "../tap"}) {
        const SoundId id = sounds.Find(name);
        // A failed sound still gets a real id, so callers can keep and play it without a special
        // case. Starting it as a loop gives voice 0, meaning that nothing is running.
        EXPECT_NE(id, 0u);
        EXPECT_EQ(sounds.Find(name), id);  // asked again: no second warning
        sounds.PlayOnce(id);
        EXPECT_EQ(sounds.StartLoop(id), 0u);
    }
    EXPECT_TRUE(out.played.empty());
    // Each name was looked up twice and played twice, yet there are four lines in all, one per
    // name and in the order asked.
    ASSERT_EQ(log.lines.size(), 4u);
    const char* named[] = {"'missing'", "'broken'", "'empty'", "'../tap'"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(log.lines[i].level, LogLevel::Warning);
        EXPECT_NE(log.lines[i].message.find(named[i]), std::string::npos) << log.lines[i].message;
        EXPECT_NE(log.lines[i].message.find("plays as silence"), std::string::npos) << log.lines[i].message;
    }
    // For a missing file the message also gives the full path that was tried.
    EXPECT_NE(log.lines[0].message.find((dir / "missing.ogg").string()), std::string::npos) << log.lines[0].message;
}

TEST(SilentSounds, ASilentOutputReadsNoFileAndSaysNothing) {
    SilentOutput out;
    // The folder does not exist, so any attempt to read the sound would be expected to log the
    // warning tested above; an empty log shows that none was made.
    Sounds sounds(out, "/no/such/folder");
    LogCapture log;
    const SoundId id = sounds.Find("tap");
    sounds.PlayOnce(id);
    // Whatever StartLoop returns on a silent output must be accepted by StopLoop without a
    // message.
    sounds.StopLoop(sounds.StartLoop(id));
    sounds.SetMuted(true);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SoundFolder, MutingSilencesTheOutputAndUnmutingBringsItBack) {
    RecordingOutput out;
    Sounds sounds(out, dir);
    sounds.SetMuted(true);
    EXPECT_TRUE(sounds.Muted());
    // Muting works on the output's master gain, so it covers all voices at once; unmuting sets the
    // gain back to 1.
    EXPECT_FLOAT_EQ(out.masterGain, 0.0f);
    sounds.SetMuted(false);
    EXPECT_FLOAT_EQ(out.masterGain, 1.0f);
}

}  // namespace
}  // namespace pf
