// The string tables: complete in both languages, the texts the game's rules fix kept as they are,
// every key the assets name present, the language chosen as a player would expect, and big numbers
// shortened so they fit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "Script/UI/ShortNumber.h"
#include "Script/UI/Strings.h"
#include "platform/io/asset_library.h"
#include "platform/io/settings_store.h"
#include "platform/io/text_table.h"
#include "tests/assets_dir.h"
#include "game_test_support.h"
#include "language_scope.h"

namespace deepline {
namespace {

// Every game test starts with the English table, as a run on an English system does.
class EnglishTexts : public ::testing::Environment {
public:
    void SetUp() override { testing_support::ScopedLanguage::UseWithAssets("en"); }
};
// Registered while the program's globals are initialised, which is before the tests run. The
// variable exists just to make that call happen, and the test framework owns and deletes the
// environment.
[[maybe_unused]] const ::testing::Environment* const kEnglish = ::testing::AddGlobalTestEnvironment(new EnglishTexts);

// A table that cannot be read is recorded as a failure and replaced by an empty one, so callers go
// on to report missing keys and do not use an empty optional.
pf::TextTable Table(const std::string& language) {
    pf::AssetLibrary library(kAssetsDir);
    std::optional<pf::TextTable> table = pf::TextTable::Read(library, "data/lang/" + language + ".json");
    EXPECT_TRUE(table) << language;
    return table.value_or(pf::TextTable{});
}

// Collects the placeholders of a text: "{0:F0}/{1:F0}" gives "{0:F0}" and "{1:F0}". As a set it
// ignores order and repeats, so a translation may move a placeholder but not drop it or change its
// format.
std::set<std::string> FormatItems(const std::string& text) {
    static const std::regex item(R"(\{\d+(:[A-Z]\d+)?\})");
    std::set<std::string> items;
    // The iterator points into text, which therefore has to live through the loop; a default-made
    // iterator marks the end.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it)
        items.insert(it->str());
    return items;
}

TEST(StringTables, EveryKeyIsInBothLanguagesWithTheSameFormatItems) {
    const pf::TextTable en = Table("en");
    const pf::TextTable zh = Table("zh");
    ASSERT_FALSE(en.texts.empty());
    for (const auto& [key, text] : en.texts) {
        const std::string* other = zh.Find(key);
        // ASSERT, because the pointer is dereferenced below.
        ASSERT_TRUE(other) << "zh.json lacks " << key;
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_FALSE(other->empty()) << key;
        EXPECT_EQ(FormatItems(text), FormatItems(*other)) << key;
    }
    // The loop above starts from the English keys, so a key found just in the Chinese table would
    // pass it; this one looks the other way.
    for (const auto& [key, text] : zh.texts) EXPECT_TRUE(en.Find(key)) << "en.json lacks " << key;
}

TEST(StringTables, TheGamesFixedTextsStandUnchangedInTheirOwnLanguage) {
    struct Fixed {
        const char* language;
        const char* key;
        const char* text;
    };
    // These are compared character by character, formats included, so rewording one of them in a
    // table has to be done here too.
    const Fixed fixed[] = {
        {"en", "hud.depth", "{0:F0}M"},         {"en", "hud.speed", "Speed: {0:F1}"},
        {"en", "hud.spawn", "Fish: {0:F1}/s"},  {"en", "hud.count", "{0}/{1}"},
        {"en", "hud.gold", "Gold: {0}"},        {"en", "result.gold", "Gold: {0}"},
        {"en", "light.depth", "{0:F0}M"},       {"en", "light.power", "{0:F0}/{1:F0}"},
        {"zh", "light.range", "光照范围 +{0:F0}%"}, {"zh", "light.range_normal", "光照范围 正常"},
        {"zh", "hud.count", "{0}/{1}"},         {"zh", "light.power", "{0:F0}/{1:F0}"},
    };
    for (const Fixed& f : fixed) {
        const pf::TextTable table = Table(f.language);
        const std::string* text = table.Find(f.key);
        ASSERT_TRUE(text) << f.language << " " << f.key;
        EXPECT_EQ(*text, f.text) << f.language << " " << f.key;
    }
}

// Keys the assets name: "@key" texts of templates and scenes, each fish kind's name and each
// upgrade's title and effect.
TEST(StringTables, EveryKeyTheAssetsNameIsInBothTables) {
    std::set<std::string> keys;
    // Searches the raw text instead of the parsed file, so it depends on the single space after
    // the colon. The group leaves out the @, as the tables' keys do not have it.
    const std::regex keyed("\"text\": \"@([^\"]+)\"");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssetsDir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // The extra brackets around the first argument keep this from being read as the
        // declaration of a function.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), keyed); it != std::sregex_iterator(); ++it)
            keys.insert((*it)[1].str());
        // A fish's name is not written as an @ key, so its key is built from the name of the root
        // object: "Sardine" gives "fish.Sardine".
        if (entry.path().parent_path().filename() == "fish")
            keys.insert("fish." + nlohmann::json::parse(text)["root"]["name"].get<std::string>());
    }
    std::ifstream upgrades(kAssetsDir / "data/upgrades.json");
    const nlohmann::json upgradeFile = nlohmann::json::parse(upgrades);
    // Each upgrade needs two texts, such as "upgrade.DiveSpeed" and "upgrade.DiveSpeed.effect".
    for (const auto& upgrade : upgradeFile["upgrades"]) {
        keys.insert("upgrade." + upgrade["name"].get<std::string>());
        keys.insert("upgrade." + upgrade["name"].get<std::string>() + ".effect");
    }
    // Proves that the two searches found something; with an empty set the loop below would pass
    // without checking a key.
    EXPECT_TRUE(keys.contains("menu.start"));
    EXPECT_TRUE(keys.contains("fish.Sardine"));
    for (const char* language : {"en", "zh"}) {
        const pf::TextTable table = Table(language);
        for (const std::string& key : keys) EXPECT_TRUE(table.Find(key)) << language << ".json lacks " << key;
    }
}

// Titles and button labels never change in play, so each must come from the tables; a plain text
// there would stay English on a Chinese screen.
TEST(StringTables, EveryPanelsTitleAndButtonLabelIsAKey) {
    // Offending texts are collected and compared with an empty list at the end, so one run names
    // all of them.
    std::vector<std::string> plain;
    // A std::function, since the lambda calls itself through the captured reference and a plain
    // auto variable could not be used in its own initialiser.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& object,
                                                                            const std::string& file) {
        const std::string name = object.value("name", "");
        // Labels are told by the end of their object's name. A text that changes in play, such as
        // "ShopGold", has another ending and is passed over.
        const bool fixed = name.ends_with("Label") || name.ends_with("Title") || name.ends_with("Caption");
        for (const auto& behaviour : object.value("behaviours", nlohmann::json::array()))
            if (fixed && behaviour.value("type", "") == "TextLabel") {
                // On a const object this lookup requires the key to exist, so a TextLabel has to
                // have "fields". A missing "text" inside it reads as empty and is listed as plain.
                const std::string text = behaviour["fields"].value("text", "");
                if (!text.starts_with("@")) plain.push_back(file + ": " + name + " \"" + text + "\"");
            }
        for (const auto& child : object.value("children", nlohmann::json::array())) walk(child, file);
    };
    for (const auto& entry : std::filesystem::directory_iterator(kAssetsDir / "templates/panels")) {
        std::ifstream in(entry.path());
        walk(nlohmann::json::parse(in)["root"], entry.path().filename().string());
    }
    EXPECT_EQ(plain, std::vector<std::string>{});
}

TEST(Languages, TheFlagThenTheStoredChoiceThenTheSystemThenEnglish) {
    EXPECT_EQ(strings::LanguageOfLocale("zh_CN.UTF-8"), "zh");
    EXPECT_EQ(strings::LanguageOfLocale("zh-Hans"), "zh");
    // Case and the separator do not matter, but the whole language part has to match, which is why
    // "zhx" below gives nothing.
    EXPECT_EQ(strings::LanguageOfLocale("EN-gb"), "en");
    EXPECT_EQ(strings::LanguageOfLocale("C.UTF-8"), "");
    EXPECT_EQ(strings::LanguageOfLocale("fr_FR"), "");
    EXPECT_EQ(strings::LanguageOfLocale("zhx"), "");

    testing_support::ScopedStore scoped;
    pf::SettingsStore& store = scoped.Open();
    // With no flag and nothing stored, the system's locales are tried in order: the empty and the
    // French one name no known language, so the third decides.
    EXPECT_EQ(strings::ChooseLanguage("", &store, {"", "fr_FR.UTF-8", "zh_TW.UTF-8"}), "zh");
    EXPECT_EQ(strings::ChooseLanguage("", &store, {"C", ""}), "en");
    store.SetInt(strings::kLanguageKey, 0);
    // The stored 0 stands for English and wins over a Chinese system; on the next line the flag
    // wins over both.
    EXPECT_EQ(strings::ChooseLanguage("", &store, {"zh_CN"}), "en");
    EXPECT_EQ(strings::ChooseLanguage("zh", &store, {"en_US"}), "zh");
    store.SetInt(strings::kLanguageKey, 7);  // a stored value the game does not know is passed over
    EXPECT_EQ(strings::ChooseLanguage("", &store, {"zh_CN"}), "zh");
}

TEST(Languages, AKeyNoTableHasShowsTheKeyAndAnotherLanguageFallsBackToEnglish) {
    testing_support::ScopedLanguage chinese("zh");
    EXPECT_EQ(strings::Current(), "zh");
    EXPECT_EQ(strings::Text("menu.start"), "开始");
    // A missing key comes back as itself, so a gap in the tables is visible on the screen instead
    // of blank.
    EXPECT_EQ(strings::Text("no.such.key"), "no.such.key");
    EXPECT_EQ(strings::TextOr("no.such.key", "plain"), "plain");
    EXPECT_EQ(strings::Next(), "en");
}

TEST(ShortNumbers, FourDigitsInFullThenOneDecimalBelowAHundredUnitsCutTowardZero) {
    const std::vector<NumberUnit> en = ParseNumberUnits("1000 K, 1000000 M, 1000000000 B");
    // Chinese groups by ten thousand, so the same number can have a different unit and decimal in
    // each language, as 123456 shows: 123K and 12.3万.
    const std::vector<NumberUnit> zh = ParseNumberUnits("10000 万, 100000000 亿");
    struct Case {
        int64_t value;
        const char* english;
        const char* chinese;
    };
    // Digits are cut and not rounded: 99999 is 99.9K, not 100K. A decimal of zero is left out
    // (10K), and from a hundred units on there is none (123K). The last row is there because the
    // magnitude of INT64_MIN does not fit in an int64_t, so it cannot simply be negated.
    const Case cases[] = {
        {0, "0", "0"},
        {9999, "9999", "9999"},
        {10000, "10K", "1万"},
        {12345, "12.3K", "1.2万"},
        {99999, "99.9K", "9.9万"},
        {123456, "123K", "12.3万"},
        {999999, "999K", "99.9万"},
        {1234567, "1.2M", "123万"},
        {2147483000, "2.1B", "21.4亿"},
        {2147483647, "2.1B", "21.4亿"},
        {-12345, "-12.3K", "-1.2万"},
        {INT64_MIN, "-9223372036B", "-92233720368亿"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortNumber(c.value, en), c.english) << c.value;
        EXPECT_EQ(ShortNumber(c.value, zh), c.chinese) << c.value;
    }
    EXPECT_EQ(ShortNumber(123456, {}), "123456");
    // An entry without a number or without a name is dropped, and so is "5 Y", which has both; bad
    // entries leave no unit behind.
    EXPECT_EQ(ParseNumberUnits("x K, 1000, 5 Y, 1000 ").size(), 0u);
}

// A shortened number reads back as the least value it can stand for, which is never more than the
// number it was made from; text that is not a number in these units reads as none.
TEST(ShortNumbers, ReadBackAsTheLeastValueTheyStandFor) {
    const std::vector<NumberUnit> en = ParseNumberUnits("1000 K, 1000000 M, 1000000000 B");
    const std::vector<NumberUnit> zh = ParseNumberUnits("10000 万, 100000000 亿");
    struct Case {
        int64_t value;
        int64_t english;
        int64_t chinese;
    };
    // 14500 survives as 14.5K, but 1.45万 is cut to 1.4万 and reads back as 14000. Negative numbers
    // are cut toward zero too, so -12345 reads back as -12300.
    const Case cases[] = {
        {0, 0, 0},         {60, 60, 60},
        {9999, 9999, 9999}, {10000, 10000, 10000},
        {12345, 12300, 12000}, {14500, 14500, 14000},
        {105000, 105000, 105000}, {1234567, 1200000, 1230000},
        {2147483647, 2100000000, 2140000000}, {-12345, -12300, -12000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadShortNumber(ShortNumber(c.value, en), en), c.english) << c.value;
        EXPECT_EQ(ReadShortNumber(ShortNumber(c.value, zh), zh), c.chinese) << c.value;
    }
    // Refused are, among others, a decimal without a unit, a point without a digit after it, a
    // trailing space and words around the number. The last one is about 10^20, beyond what an
    // int64_t holds.
    for (const char* text : {"", "K", "12.3", "12.3X", "12K ", "Need 60", "60 gold", "1.K", "99999999999B"})
        EXPECT_EQ(ReadShortNumber(text, en), std::nullopt) << text;
    // With no units given, the K is unknown and the text is no number.
    EXPECT_EQ(ReadShortNumber("12.3K", {}), std::nullopt);
}

}  // namespace
}  // namespace deepline
