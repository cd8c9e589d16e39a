// The upgrade table as designers edit it: the shipped file reads, and a broken one is refused
// with a message naming the file and the field at fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Script/Progress/UpgradeTable.h"
#include "platform/io/asset_library.h"
#include "platform/base/log.h"
#include "tests/assets_dir.h"

namespace deepline {
namespace {

namespace fs = std::filesystem;

TEST(UpgradeTableTest, TheShippedTableHasEveryUpgradeWithRisingPricesAndSaysWhatALevelDoes) {
    pf::AssetLibrary library(kAssetsDir);
    const std::optional<UpgradeTable> table = UpgradeTable::Load(library);
    ASSERT_TRUE(table);
    // The list is written out here so that an upgrade dropped from the shipped file fails by name,
    // including the ones the loader itself treats as optional.
    for (const char* name : {"HookFishLimit", "DiveSpeed", "SpotlightMaxPower", "LightRange", "ReturnSpeed", "LineLength"}) {
        SCOPED_TRACE(name);
        const UpgradeOffer* offer = table->Find(name);
        ASSERT_NE(offer, nullptr);
        // Must hold before the price loop: with no prices the loop would have nothing to compare
        // and would pass without a word.
        ASSERT_GT(offer->MaxLevel(), 0);
        EXPECT_FALSE(offer->title.empty());
        EXPECT_FALSE(offer->effect.empty());
        // Starts at 1 because each price is compared with the one before it; equal neighbours fail
        // as well, since the rise must be strict.
        for (size_t level = 1; level < offer->prices.size(); ++level) EXPECT_GT(offer->prices[level], offer->prices[level - 1]);
    }
}

TEST(UpgradeTableTest, ABrokenTableIsRefusedNamingTheFileAndTheField) {
    // Three sound entries appended to the cases below, so that apart from the cut-off JSON each
    // text has a single fault, and it sits in what comes before them. The entry under test is then
    // at index 0, which is why the messages say upgrades[0].
    const std::string rest = R"({"name": "DiveSpeed", "title": "T", "step": 2.5, "prices": [30]},
                               {"name": "SpotlightMaxPower", "title": "T", "step": 20, "prices": [60]},
                               {"name": "LightRange", "title": "T", "step": 0.05, "prices": [50]})";
    // Each message is only the start of the expected line. Where it ends in a colon, as for the
    // price given as \"40\", the wording that follows is left open.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {R"({"upgrades": [{"name": "HookFishLimit", "title": "T", "step": 1, "prices": [40, -1]}, )" + rest + "]}",
         "data/upgrades.json: field upgrades[0].prices[1]: a price may not be below 0"},
        {R"({"upgrades": [{"name": "HookFishLimit", "title": "T", "step": 1, "price": [40]}, )" + rest + "]}",
         "data/upgrades.json: field upgrades[0].price: no such field (did you mean \"prices\"?)"},
        {R"({"upgrades": [{"name": "HookFishLimit", "title": "T", "step": 1, "prices": ["40"]}, )" + rest + "]}",
         "data/upgrades.json: field upgrades[0].prices[0]:"},
        {R"({"upgrades": [{"name": "HookFishLimit", "title": "T", "step": 0, "prices": [40]}, )" + rest + "]}",
         "data/upgrades.json: field upgrades[0].step: must be above 0"},
        {R"({"upgrades": [)" + rest + "]}", "data/upgrades.json: field upgrades: the upgrade \"HookFishLimit\" is missing"},
        {R"({"upgrades": [{"name": "Hook", "title": "T", "step": 1, "prices": [40]}, {"name": "HookFishLimit", "title": "T", "step": 1, "prices": [40]}, )" +
             rest + "]}",
         "data/upgrades.json: field upgrades[0].name: \"Hook\" is not an upgrade"},
        {R"({"upgrades": [{"name": "HookFishLimit", "title": "T", "step": 1, "prices": [40]}, {"name": "LineLength", "title": "T", "step": 150, "prices": [90]}, {"name": "LineLength", "title": "T", "step": 150, "prices": [90]}, )" +
             rest + "]}",
         "data/upgrades.json: field upgrades: the upgrade \"LineLength\" is listed more than once"},
        {R"({"upgrades": [{"name": "HookFishLimit", "step": 1, "prices": [40]}, )" + rest + "]}",
         "data/upgrades.json: field upgrades[0].title: missing"},
        {R"({"upgrades": [{"name": "HookFishLimit", "title": "T", "step": 1}, )" + rest + "]}",
         "data/upgrades.json: field upgrades[0].prices: missing"},
        {R"({"upgrades": [)", "data/upgrades.json: not valid JSON:"},
    };
    // The process id in the folder name keeps test programs running at the same time from
    // overwriting each other's table.
    const fs::path root = fs::temp_directory_path() / ("deepline-upgrades-" + std::to_string(::getpid()));
    fs::create_directories(root / "data");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the library reads the file. Truncating matters because a shorter case may follow
        // a longer one.
        std::ofstream(root / "data/upgrades.json", std::ios::binary | std::ios::trunc) << c.text;
        // A new library and a new log capture for each case keep an earlier text or message from
        // counting towards this one.
        pf::AssetLibrary library(root);
        pf::LogCapture log;
        EXPECT_FALSE(UpgradeTable::Load(library));
        // Exactly one line: a fault must not set off further complaints about the same table. The
        // check also has to stop here on failure, as lines[0] is read next.
        ASSERT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.Messages());
        EXPECT_EQ(log.lines[0].level, pf::LogLevel::Error);
        EXPECT_TRUE(log.lines[0].message.starts_with(c.message)) << log.lines[0].message;
    }
    // The lines after the first four may be left out.
    std::ofstream(root / "data/upgrades.json", std::ios::binary | std::ios::trunc)
        << R"({"upgrades": [{"name": "HookFishLimit", "title": "T", "step": 1, "prices": [40]}, )" + rest + "]}";
    {
        // The file now holds HookFishLimit and the three entries of rest, without ReturnSpeed and
        // LineLength. No entry has an effect text either, so the loader accepts that being absent,
        // although the shipped table must have one.
        pf::AssetLibrary withoutOptional(root);
        EXPECT_TRUE(UpgradeTable::Load(withoutOptional));
    }
    fs::remove(root / "data/upgrades.json");
    // With the file deleted, a new library must still refuse with one line that names the path;
    // the reason after it is not pinned down.
    pf::AssetLibrary library(root);
    pf::LogCapture log;
    EXPECT_FALSE(UpgradeTable::Load(library));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.lines[0].message.starts_with("data/upgrades.json: ")) << log.lines[0].message;
    fs::remove_all(root);
}

}  // namespace
}  // namespace deepline
