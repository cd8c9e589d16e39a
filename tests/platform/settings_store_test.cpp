/*
 * Runs the settings store against real files in a temporary folder and checks both what it returns
 * and what it leaves on disk. A test typically writes a settings file, opens a store on the
 * folder, reads or changes values and flushes, then inspects the JSON, the files moved aside and
 * the captured log. A store holds a lock on its folder from opening until its destruction, so many
 * tests use inner blocks to end one store before opening the next. The last tests cover the
 * current-store pointer and the window place saved through the same store.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/log.h"
#include "platform/io/settings_store.h"
#include "platform/io/window_place.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

// Works in a folder whose name holds the process id and the test's name, so parallel test
// processes do not meet. The store gets the "data" folder inside it, which SetUp does not create;
// tests that write no file first therefore also show that opening makes the folder.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("deepline-settings-" + std::to_string(::getpid()) + "-" + info->name()) / "data";
        fs::remove_all(dir_.parent_path());
    }
    void TearDown() override { fs::remove_all(dir_.parent_path()); }

    // Replaces the settings file as a whole. The unnamed stream is closed at the end of its
    // statement, so a store opened next sees the full text.
    void WriteFile(const std::string& text) {
        fs::create_directories(dir_);
        std::ofstream(dir_ / "settings.json", std::ios::binary) << text;
    }
    // Binary mode keeps the bytes as they are, which the comparisons with files moved aside rely
    // on. A file that cannot be opened reads as an empty string.
    std::string ReadFile(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    nlohmann::json ReadJson() const { return nlohmann::json::parse(ReadFile(dir_ / "settings.json")); }
    // Matches only the fixed start of the name, so the tests do not depend on how the rest is
    // formed. The folder has to exist, since directory_iterator throws otherwise.
    std::vector<fs::path> BrokenFiles() const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            if (entry.path().filename().string().starts_with("settings.json.broken-")) out.push_back(entry.path());
        }
        return out;
    }

    fs::path dir_;
};

TEST_F(SettingsStoreTest, ValuesSurviveFlushAndReopen) {
    {
        // The block ends this store, and with it the lock, before the folder is opened again
        // below.
        SettingsStore store(dir_);
        ASSERT_TRUE(store.Open()) << store.Error();
        EXPECT_FALSE(store.HasKey("PlayerGoldTotal"));
        EXPECT_EQ(store.GetInt("PlayerGoldTotal", 0), 0);
        store.SetInt("PlayerGoldTotal", 35);
        // The lowest 32-bit value shows that the sign and the full range survive being written as
        // JSON.
        store.SetInt("Lowest", std::numeric_limits<int32_t>::min());
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(ReadJson(), nlohmann::json::parse(R"({"PlayerGoldTotal": 35, "Lowest": -2147483648})"));
    // The new text goes to this temporary file first; after a successful flush it must be gone.
    EXPECT_FALSE(fs::exists(dir_ / "settings.json.tmp"));
    SettingsStore again(dir_);
    ASSERT_TRUE(again.Open()) << again.Error();
    EXPECT_TRUE(again.HasKey("PlayerGoldTotal"));
    EXPECT_EQ(again.GetInt("PlayerGoldTotal", 0), 35);
    EXPECT_EQ(again.GetInt("Lowest", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(again.GetInt("Missing", -4), -4);
}

TEST_F(SettingsStoreTest, KeysOfOthersAreKept) {
    // "Volume" is a key this test does not set through the store, and it must still be there after
    // the flush.
    WriteFile(R"({"Volume": 7, "PlayerGoldTotal": 1})");
    SettingsStore store(dir_);
    ASSERT_TRUE(store.Open()) << store.Error();
    store.SetInt("PlayerGoldTotal", 2);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(ReadJson(), nlohmann::json::parse(R"({"Volume": 7, "PlayerGoldTotal": 2})"));
}

TEST_F(SettingsStoreTest, FailedWriteLeavesTheOldFileIntact) {
    const std::string old = R"({"PlayerGoldTotal": 10})";
    WriteFile(old);
    // A folder of that name blocks creating the file. It is made before Open, so the flush below
    // fails only if Open leaves a folder there alone, unlike a leftover temporary file.
    fs::create_directory(dir_ / "settings.json.tmp");  // the temporary file cannot be made
    SettingsStore store(dir_);
    ASSERT_TRUE(store.Open()) << store.Error();
    store.SetInt("PlayerGoldTotal", 99);
    // Capturing starts after Open, so the one expected line comes from the flush.
    LogCapture log;
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(ReadFile(dir_ / "settings.json"), old);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_NE(log.lines[0].message.find((dir_ / "settings.json").string()), std::string::npos) << log.lines[0].message;
    EXPECT_NE(log.lines[0].message.find((dir_ / "settings.json.tmp").string()), std::string::npos);
}

TEST_F(SettingsStoreTest, SeveralValuesAreWrittenTogetherOrNotAtAll) {
    const std::string old = R"({"PlayerGoldTotal": 100, "Upgrade.DiveSpeed": 1})";
    WriteFile(old);
    SettingsStore store(dir_);
    ASSERT_TRUE(store.Open()) << store.Error();
    // WriteInts sets the values and writes the file in one call, so no Flush follows.
    ASSERT_TRUE(store.WriteInts({{"PlayerGoldTotal", 40}, {"Upgrade.DiveSpeed", 2}}));
    EXPECT_EQ(ReadJson(), nlohmann::json::parse(R"({"PlayerGoldTotal": 40, "Upgrade.DiveSpeed": 2})"));

    fs::create_directory(dir_ / "settings.json.tmp");  // the next write fails
    LogCapture log;
    EXPECT_FALSE(store.WriteInts({{"PlayerGoldTotal", 0}, {"Upgrade.DiveSpeed", 3}, {"Upgrade.New", 1}}));
    // After the failed write the values in memory must go back as well: 40 and 2 as before, and
    // the new key absent. Otherwise a later successful flush would save a purchase that was
    // reported as failed.
    EXPECT_EQ(store.GetInt("PlayerGoldTotal"), 40);
    EXPECT_EQ(store.GetInt("Upgrade.DiveSpeed"), 2);
    EXPECT_FALSE(store.HasKey("Upgrade.New"));
    EXPECT_EQ(ReadJson(), nlohmann::json::parse(R"({"PlayerGoldTotal": 40, "Upgrade.DiveSpeed": 2})"));
}

TEST_F(SettingsStoreTest, FilesThatAreNoJsonObjectAreMovedAsideAndReadAsDefaults) {
    // The last two are well-formed JSON objects and are refused for their nesting and their size.
    // Parsing 100000 nested arrays by recursion could exhaust the stack.
    const std::string brokenTexts[] = {
        "",                                   // empty
        "{\"PlayerGoldTotal\": 35",           // cut short
        "[1, 2]",                             // not an object
        "{\"PlayerGoldTotal\": " + std::string(100000, '[') + std::string(100000, ']') + "}",  // nested without end
        "{\"PlayerGoldTotal\": 35, \"Pad\": \"" + std::string(1100000, 'x') + "\"}",     // larger than 1 MB
    };
    for (const std::string& text : brokenTexts) {
        // Cut to 40 characters, because two of the texts are hundreds of thousands of characters
        // long or more.
        SCOPED_TRACE(text.substr(0, 40));
        fs::remove_all(dir_);
        WriteFile(text);
        LogCapture log;
        {
            SettingsStore store(dir_);
            ASSERT_TRUE(store.Open()) << store.Error();
            EXPECT_EQ(store.GetInt("PlayerGoldTotal", 0), 0);
            // The broken file is moved, not copied, and this happens in Open, before anything is
            // flushed.
            EXPECT_FALSE(fs::exists(dir_ / "settings.json"));
            const std::vector<fs::path> broken = BrokenFiles();
            ASSERT_EQ(broken.size(), 1u);
            // The file set aside must hold the same bytes, so its content can still be recovered
            // by hand.
            EXPECT_EQ(ReadFile(broken[0]), text);
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0].level, LogLevel::Error);
            EXPECT_NE(log.lines[0].message.find((dir_ / "settings.json").string()), std::string::npos);
            EXPECT_NE(log.lines[0].message.find(broken[0].string()), std::string::npos);

            // After setting a broken file aside the store works normally, and the next flush
            // creates a new file.
            store.SetInt("PlayerGoldTotal", 5);
            ASSERT_TRUE(store.Flush());
        }
        EXPECT_EQ(ReadJson(), nlohmann::json::parse(R"({"PlayerGoldTotal": 5})"));
    }
}

// One bad value loses only itself: every key that reads is kept, an integral float is its
// integer, and the file as it was stays aside.
TEST_F(SettingsStoreTest, ABadValueReadsAsAbsentAndEveryOtherKeyIsKept) {
    // Two good keys placed after the tested one, so a reader that stopped at the bad value would
    // lose them.
    const std::string rest = R"("Upgrade.HookFishLimit": 2, "Catch.Sardine.Count": 7)";
    struct Case {
        std::string value;
        std::optional<int32_t> reads;  // none: absent
    };
    // The limits are tested one step outside: 2147483648 and -2147483649 just miss the 32-bit
    // range. 18446744073709551616 is 2 to the power of 64 and exceeds even an unsigned 64-bit
    // integer. 3.5 has a fraction and is not rounded, while 1e3 is exactly 1000.
    const Case cases[] = {
        {"35.0", 35},        {"1e3", 1000},         {"-0.0", 0},           {"2147483647.0", 2147483647},
        {"3.5", {}},         {"\"3\"", {}},         {"true", {}},          {"null", {}},
        {"[35]", {}},        {"{\"a\": 1}", {}},     {"2147483648", {}},    {"-2147483649", {}},
        {"1e300", {}},       {"18446744073709551616", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        fs::remove_all(dir_);
        const std::string text = "{\"PlayerGoldTotal\": " + c.value + ", " + rest + "}";
        WriteFile(text);
        LogCapture log;
        {
            SettingsStore store(dir_);
            ASSERT_TRUE(store.Open()) << store.Error();
            EXPECT_EQ(store.GetInt("Upgrade.HookFishLimit", 0), 2);
            EXPECT_EQ(store.GetInt("Catch.Sardine.Count", 0), 7);
            EXPECT_EQ(store.HasKey("PlayerGoldTotal"), c.reads.has_value());
            // A value that reads counts as no damage at all: nothing is set aside and nothing is
            // logged. The checks after this block apply only to bad values, so the loop moves on.
            if (c.reads) {
                // The fallback of -1 matches none of the expected values, so a lost key cannot
                // pass as a good one.
                EXPECT_EQ(store.GetInt("PlayerGoldTotal", -1), *c.reads);
                EXPECT_TRUE(BrokenFiles().empty());
                EXPECT_TRUE(log.lines.empty());
                continue;
            }
            const std::vector<fs::path> aside = BrokenFiles();
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(ReadFile(aside[0]), text) << "the untouched copy";
            ASSERT_EQ(log.lines.size(), 1u);
            // A warning, where a file unreadable as a whole gives an error.
            EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
            EXPECT_NE(log.lines[0].message.find("\"PlayerGoldTotal\""), std::string::npos) << log.lines[0].message;
            EXPECT_NE(log.lines[0].message.find(aside[0].string()), std::string::npos);
            // No Flush has been called, so Open itself wrote the file again without the bad key.
            EXPECT_EQ(ReadJson(), nlohmann::json::parse("{" + rest + "}")) << "written again without the bad key";
        }
        // The first store has ended, so the lock is free. The same capture is still running: the
        // count staying at 1 shows that the cleaned file raises no second warning and no second
        // copy.
        SettingsStore again(dir_);
        ASSERT_TRUE(again.Open()) << again.Error();
        EXPECT_EQ(log.lines.size(), 1u) << "the next start has nothing to say";
        EXPECT_EQ(BrokenFiles().size(), 1u);
    }
}

TEST_F(SettingsStoreTest, ManyBadValuesAreNamedInOneCappedWarning) {
    std::string text = "{\"Good\": 1";
    // Each value is a string and so bad for an integer store. Of the 500, ten are named in the
    // warning and the other 490 only counted.
    for (int i = 0; i < 500; ++i) text += ", \"Bad" + std::to_string(i) + "\": \"x\"";
    WriteFile(text + "}");
    LogCapture log;
    SettingsStore store(dir_);
    ASSERT_TRUE(store.Open()) << store.Error();
    EXPECT_EQ(store.GetInt("Good", 0), 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].message.find("and 490 more"), std::string::npos) << log.lines[0].message.substr(0, 300);
}

TEST_F(SettingsStoreTest, BrokenFilesNeverReplaceEarlierOnes) {
    // The three rounds can easily fall within the same second, so a name built from the time in
    // seconds alone would collide. Each store ends with its round, which frees the folder for the
    // next.
    for (int i = 0; i < 3; ++i) {
        WriteFile("not json " + std::to_string(i));
        LogCapture log;
        SettingsStore store(dir_);
        ASSERT_TRUE(store.Open()) << store.Error();
    }
    EXPECT_EQ(BrokenFiles().size(), 3u);
}

TEST_F(SettingsStoreTest, EdgeValuesOfTheRangeAreAccepted) {
    WriteFile(R"({"High": 2147483647, "Low": -2147483648})");
    SettingsStore store(dir_);
    ASSERT_TRUE(store.Open()) << store.Error();
    EXPECT_EQ(store.GetInt("High", 0), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the negated literal
    // would have a wider type.
    EXPECT_EQ(store.GetInt("Low", 0), -2147483647 - 1);
    EXPECT_TRUE(BrokenFiles().empty());
}

TEST_F(SettingsStoreTest, ALinkedSettingsFileIsSavedThroughTheLink) {
    const fs::path elsewhere = dir_.parent_path() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(dir_);
    std::ofstream(elsewhere / "real.json") << R"({"PlayerGoldTotal": 35})";
    // A relative target is resolved from the folder holding the link, so "../elsewhere" means the
    // sibling of dir_.
    fs::create_symlink("../elsewhere/real.json", dir_ / "settings.json");
    {
        LogCapture log;
        SettingsStore store(dir_);
        ASSERT_TRUE(store.Open()) << store.Error();
        EXPECT_EQ(store.GetInt("PlayerGoldTotal", 0), 35);
        store.SetInt("PlayerGoldTotal", 40);
        ASSERT_TRUE(store.Flush());
    }
    // Renaming a temporary file onto the link's own path would replace the link with a plain file.
    // The store has to write to the target, and ReadJson then reads it back through the link.
    EXPECT_TRUE(fs::is_symlink(dir_ / "settings.json"));
    EXPECT_EQ(ReadJson(), nlohmann::json::parse(R"({"PlayerGoldTotal": 40})"));
    EXPECT_FALSE(fs::exists(dir_ / "settings.json.tmp"));
}

TEST_F(SettingsStoreTest, ATemporaryFileLeftByAKilledRunIsRemovedAtOpening) {
    WriteFile(R"({"PlayerGoldTotal": 35})");
    // Half a JSON object, as a run stopped in the middle of writing would leave it. The complete
    // settings file stays the one that counts.
    std::ofstream(dir_ / "settings.json.tmp") << R"({"PlayerGo)";
    SettingsStore store(dir_);
    ASSERT_TRUE(store.Open()) << store.Error();
    EXPECT_EQ(store.GetInt("PlayerGoldTotal", 0), 35);
    EXPECT_FALSE(fs::exists(dir_ / "settings.json.tmp"));
}

TEST_F(SettingsStoreTest, SecondGameOnTheSameFolderIsRefused) {
    SettingsStore first(dir_);
    ASSERT_TRUE(first.Open()) << first.Error();
    {
        SettingsStore second(dir_);
        // Both stores live in the same process, so the lock has to work between two stores and not
        // only between two processes.
        EXPECT_FALSE(second.Open());
        EXPECT_NE(second.Error().find(dir_.string()), std::string::npos) << second.Error();
        // A store whose Open failed must not write, or it would overwrite the values of the one
        // holding the folder.
        EXPECT_FALSE(second.Flush());
    }
    // The refused store has been destroyed by now, and that must not have disturbed the first one.
    first.SetInt("PlayerGoldTotal", 1);
    EXPECT_TRUE(first.Flush());
}

TEST_F(SettingsStoreTest, LockIsReleasedWhenTheStoreEnds) {
    { SettingsStore first(dir_); ASSERT_TRUE(first.Open()) << first.Error(); }
    // The first store ended with its block, and its destructor must have given up the lock.
    SettingsStore next(dir_);
    EXPECT_TRUE(next.Open()) << next.Error();
}

TEST_F(SettingsStoreTest, ASettingsFileThatIsNoFileIsRefusedNamingWhatItIs) {
    // Each entry makes something other than a regular file at the settings path. Opening a named
    // pipe for reading normally waits for a writer, so the kind has to be found out before a plain
    // open. The last text is the system's own message for a link that leads back to itself.
    const struct {
        const char* kind;
        std::function<void(const fs::path&)> make;
        const char* said;
    } cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder, not a file"},
        {"named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a named pipe, not a file"},
        {"link to itself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(dir_ / "settings.json");
        LogCapture log;
        SettingsStore store(dir_);
        EXPECT_FALSE(store.Open());
        EXPECT_NE(store.Error().find((dir_ / "settings.json").string()), std::string::npos) << store.Error();
        EXPECT_NE(store.Error().find(c.said), std::string::npos) << store.Error();
        // Unlike broken text, these are not moved aside: Open fails and leaves what it found in
        // place.
        EXPECT_TRUE(BrokenFiles().empty());
        // symlink_status looks at the link itself. Following a link that points to itself would
        // end in an error instead of an answer.
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir_ / "settings.json")));
    }
}

TEST_F(SettingsStoreTest, UnusableFolderIsReportedByName) {
    fs::create_directories(dir_.parent_path());
    // A plain file takes the folder's path, so the folder can be neither created nor entered.
    std::ofstream(dir_) << "a file where the folder should be";
    SettingsStore store(dir_);
    EXPECT_FALSE(store.Open());
    EXPECT_NE(store.Error().find(dir_.string()), std::string::npos) << store.Error();
}

TEST_F(SettingsStoreTest, FlushBeforeOpenFails) {
    SettingsStore store(dir_);
    // Setting a value before Open is allowed but stays in memory; the flush below has to fail, log
    // one error and create no file.
    store.SetInt("PlayerGoldTotal", 3);
    LogCapture log;
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(fs::exists(dir_ / "settings.json"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
}

TEST_F(SettingsStoreTest, CurrentStoreIsClearedWhenItEnds) {
    {
        SettingsStore store(dir_);
        // Current is a plain pointer shared by the whole program. The store must clear it when
        // destroyed, or it would point to an object that no longer exists.
        SettingsStore::SetCurrent(&store);
        EXPECT_EQ(SettingsStore::Current(), &store);
    }
    EXPECT_EQ(SettingsStore::Current(), nullptr);
}

TEST_F(SettingsStoreTest, TheWindowsPlaceIsKeptFromOneRunToTheNextBesideTheGold) {
    // A negative x is a valid position, so it must not be taken for a missing value.
    const WindowPlace left{-1200, 40, 600, 1000};  // on a display to the left of the main one
    {
        SettingsStore store(dir_);
        ASSERT_TRUE(store.Open());
        EXPECT_EQ(LoadWindowPlace(store), std::nullopt) << "a first run has no place";
        store.SetInt("PlayerGoldTotal", 35);
        // Only puts the place into the store; the Flush below writes it to disk together with the
        // gold.
        SaveWindowPlace(store, left);
        ASSERT_TRUE(store.Flush());
    }
    SettingsStore next(dir_);
    ASSERT_TRUE(next.Open());
    EXPECT_EQ(LoadWindowPlace(next), left);
    EXPECT_EQ(next.GetInt("PlayerGoldTotal"), 35);
}

TEST_F(SettingsStoreTest, AWindowPlaceThatIsPartOrNoWindowSizeReadsAsNone) {
    // A place counts only if all four keys are there and the size is believable. One unusable part
    // makes the whole place read as none, so no mix of stored and default numbers comes back.
    const struct {
        const char* file;
        const char* why;
    } cases[] = {
        {R"({"Window.X": 10, "Window.Y": 20, "Window.Width": 540})", "no height"},
        {R"({"Window.X": 10, "Window.Y": 20, "Window.Width": 0, "Window.Height": 960})", "no width"},
        {R"({"Window.X": 10, "Window.Y": 20, "Window.Width": 540, "Window.Height": -960})", "a negative height"},
        {R"({"Window.X": 10, "Window.Y": 20, "Window.Width": 540, "Window.Height": 2000000})", "beyond any screen"},
    };
    for (const auto& c : cases) {
        // Replaces the previous round's file. That round's store has already ended, so the folder
        // can be opened again.
        WriteFile(c.file);
        SettingsStore store(dir_);
        ASSERT_TRUE(store.Open());
        EXPECT_EQ(LoadWindowPlace(store), std::nullopt) << c.why;
    }
}

}  // namespace
}  // namespace pf
