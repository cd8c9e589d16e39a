// The shop over the real main menu and panel templates: a purchase takes its price from the gold
// total and raises the level in one store write, refusals and failed saves leave the store as it
// was, and the stored levels reach the hook data (and so the HUD) when the gameplay scene starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Progress/UpgradeTable.h"
#include "Script/Progress/Upgrades.h"
#include "Script/UI/ShortNumber.h"
#include "flow_scene.h"
#include "platform/input/pointer_input.h"
#include "platform/io/format.h"
#include "platform/io/settings_store.h"

namespace deepline {
namespace {

using testing_support::FlowScene;

// Prices, steps and highest levels in the expectations are read from the shipped upgrade table, so
// changed numbers there mostly need no change here. The tests set gold and levels through the
// settings store and then work the menu by taps.
class ShopTest : public FlowScene {
protected:
    ShopTest() {
        pf::AssetLibrary::SetCurrent(&library);
        UseScene("GamePlay", testing_support::FlowSceneWithCarrier());
        std::optional<UpgradeTable> read = UpgradeTable::Load(library);
        // A constructor cannot use the ASSERT macros, which return from the function. A table that
        // fails to load is therefore recorded as a failure and left empty.
        EXPECT_TRUE(read) << ::testing::PrintToString(log.Messages());
        if (read) table = *read;
    }
    // The current library is a global pointer to this fixture's own, so it is cleared before the
    // fixture goes away.
    ~ShopTest() override { pf::AssetLibrary::SetCurrent(nullptr); }

    pf::SettingsStore& Store() { return *pf::SettingsStore::Current(); }
    // The index is the level already owned: prices[0] buys level 1. at() throws when the level has
    // no next price.
    int32_t Price(const std::string& name, int level = 0) const { return table.Find(name)->prices.at(static_cast<size_t>(level)); }
    // The default of -1 tells a total that was never stored from one of 0.
    int32_t Gold() { return Store().GetInt(GameManager::PlayerGoldKey, -1); }
    int32_t Level(const std::string& name) { return Store().GetInt("Upgrade." + name, 0); }
    void OpenShop(int32_t gold) {
        ASSERT_TRUE(Store().WriteInts({{GameManager::PlayerGoldKey, gold}}));
        // A failed ASSERT inside Boot leaves just Boot; this wrapper is what stops OpenShop as
        // well.
        ASSERT_NO_FATAL_FAILURE(Boot());
        ASSERT_NO_FATAL_FAILURE(Tap("Shop"));
        ASSERT_TRUE(IsOpen("商店"));
    }
    // The hook's data once the gameplay scene is in.
    HookData& StartRound() {
        Tap("Start");
        HookController* hook = engine.FindObjectOfType<HookController>();
        // EXPECT, because an ASSERT macro needs a function that returns void and this one returns
        // a reference.
        EXPECT_NE(hook, nullptr);
        return *hook->Data();
    }

    UpgradeTable table;
};

TEST_F(ShopTest, BuyingWithExactlyEnoughGoldSpendsItAllAndOneShortIsRefused) {
    const int32_t limitPrice = Price("HookFishLimit");
    const int32_t speedPrice = Price("DiveSpeed");
    // Enough for the first purchase, after which speedPrice - 1 is left: one gold short for the
    // second.
    OpenShop(limitPrice + speedPrice - 1);
    EXPECT_EQ(Shown("Level_HookFishLimit"), "Lv 0/" + std::to_string(table.Find("HookFishLimit")->MaxLevel()));

    Tap("Buy_HookFishLimit");
    EXPECT_EQ(Gold(), speedPrice - 1);
    EXPECT_EQ(Level("HookFishLimit"), 1);
    EXPECT_EQ(Shown("ShopGold"), "Gold: " + std::to_string(speedPrice - 1));
    // The hook's fish limit is now at level 1, so the label shows the price at index 1, shortened
    // with the same units as the English text. The "Need" form appears because the remaining gold
    // does not cover it.
    EXPECT_EQ(Shown("Price_HookFishLimit"),
              "Need " + ShortNumber(Price("HookFishLimit", 1), ParseNumberUnits("1000 K, 1000000 M, 1000000000 B")))
        << "the next level is dearer than what is left";
    EXPECT_EQ(Shown("Effect_HookFishLimit"),
              "+" + std::to_string(static_cast<int>(table.Find("HookFishLimit")->step)) + " fish on the hook");
    // A step in percent carries no float noise ("+30%", never "+30.000002%").
    const std::string percent = Shown("Effect_LightRange").value_or("");
    // A label that is not found becomes an empty string, which fails the pattern instead of ending
    // the test with an exception.
    EXPECT_TRUE(std::regex_match(percent, std::regex(R"(\+\d{1,3}(\.\d{1,2})?% range from each light bulb)"))) << percent;

    // The whole file is compared, so a refused purchase may not write even an unrelated value.
    const std::string before = store.ReadFile();
    Tap("Buy_DiveSpeed");
    EXPECT_EQ(Shown("ShopMessage"), "Not enough gold: Faster dive costs " + std::to_string(speedPrice) + ", you have " +
                                        std::to_string(speedPrice - 1));
    EXPECT_EQ(store.ReadFile(), before);
    EXPECT_EQ(Level("DiveSpeed"), 0);

    // The gold is changed in the store while the shop is open. The tap that follows succeeds, so
    // the shop has to go by the stored total at the moment of buying, not by the one it read on
    // opening.
    ASSERT_TRUE(Store().WriteInts({{GameManager::PlayerGoldKey, speedPrice}}));
    Tap("Buy_DiveSpeed");
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(Level("DiveSpeed"), 1);
}

TEST_F(ShopTest, APurchaseWhoseSaveFailsSpendsNothingAndSaysSo) {
    // Five more than the price, so lack of gold cannot be what stops this purchase.
    const int32_t gold = Price("DiveSpeed") + 5;
    OpenShop(gold);
    const std::string before = store.ReadFile();
    // A directory with the name of the temporary file keeps the store from writing there. It is
    // created after OpenShop, whose own write has to succeed.
    std::filesystem::create_directory(store.FilePath().string() + ".tmp");  // the next write fails

    Tap("Buy_DiveSpeed");

    EXPECT_EQ(Shown("ShopMessage"), "The purchase could not be saved; no gold was spent");
    // Gold and level are read through the store and the file from disk, so both the values in
    // memory and the saved ones must be unchanged.
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Level("DiveSpeed"), 0);
    EXPECT_EQ(Shown("ShopGold"), "Gold: " + std::to_string(gold));
    EXPECT_EQ(store.ReadFile(), before);
}

TEST_F(ShopTest, AnUpgradeAtItsHighestLevelShowsMaxAndCannotBeBought) {
    const int32_t top = table.Find("LightRange")->MaxLevel();
    ASSERT_TRUE(Store().WriteInts({{"Upgrade.LightRange", top + 3}}));  // an edited file reads as the top level
    // With 100000 gold the refusal comes from the level alone.
    OpenShop(100000);
    EXPECT_EQ(Shown("Price_LightRange"), "MAX");
    EXPECT_EQ(Shown("Level_LightRange"), "Lv " + std::to_string(top) + "/" + std::to_string(top));

    Tap("Buy_LightRange");
    EXPECT_EQ(Shown("ShopMessage"), "Wider light is at MAX");
    EXPECT_EQ(Gold(), 100000);
}

TEST_F(ShopTest, WithEveryLevelAtZeroTheHookKeepsItsAuthoredValues) {
    OpenShop(0);
    // The shop is closed first because Start is a button of the menu, not of the shop.
    Tap("关闭");
    // A default HookData, attached to no object, supplies the authored values to compare with.
    const HookData authored;
    const HookData& data = StartRound();
    EXPECT_EQ(data.hookFishLimit, authored.hookFishLimit);
    EXPECT_EQ(data.diveSpeed, authored.diveSpeed);
    EXPECT_EQ(data.spotlightMaxPower, authored.spotlightMaxPower);
    EXPECT_EQ(data.bulbRangeBonus, authored.bulbRangeBonus);
    EXPECT_EQ(Shown("FishCount"), "0/5");
}

TEST_F(ShopTest, StoredLevelsReachTheHookAtGameplayStartThroughItsSetters) {
    // Up to the levels asked for, as far as each line of the shipped table goes.
    const auto level = [&](const char* name, int wanted) { return std::min(wanted, table.Find(name)->MaxLevel()); };
    // With a wanted level of 3 and a table line that ends at 2, this gives 2. The clamped numbers
    // are both stored and used in the expectations, so the two agree.
    const int dive = level("DiveSpeed", 2), light = level("LightRange", 2), reel = level("ReturnSpeed", 3);
    // Stored before Boot, so the levels are there when the gameplay scene starts and reads them.
    ASSERT_TRUE(Store().WriteInts({{"Upgrade.HookFishLimit", 1},
                                   {"Upgrade.DiveSpeed", dive},
                                   {"Upgrade.SpotlightMaxPower", 1},
                                   {"Upgrade.LightRange", light},
                                   {"Upgrade.ReturnSpeed", reel},
                                   {"Upgrade.LineLength", 1}}));
    ASSERT_NO_FATAL_FAILURE(Boot());
    const HookData authored;
    HookData& data = StartRound();
    const int limit = authored.hookFishLimit + static_cast<int>(table.Find("HookFishLimit")->step);
    EXPECT_EQ(Shown("FishCount"), "0/" + std::to_string(limit));  // the HUD heard the limit change
    EXPECT_FLOAT_EQ(data.returnSpeed, authored.returnSpeed + static_cast<float>(reel) * table.Find("ReturnSpeed")->step);
    EXPECT_FLOAT_EQ(data.lineLength, authored.lineLength + table.Find("LineLength")->step);
    EXPECT_FLOAT_EQ(data.spotlightMaxPower, authored.spotlightMaxPower + table.Find("SpotlightMaxPower")->step);
    EXPECT_FLOAT_EQ(data.bulbRangeBonus, authored.bulbRangeBonus + static_cast<float>(light) * table.Find("LightRange")->step);

    // The button state is set again after each BeginFrame and before the engine's frame, so that
    // frame sees the pointer held.
    for (int frame = 0; frame < 3; ++frame) {  // a held pointer: the hook dives at the raised speed
        pf::Input().BeginFrame();
        pf::Input().SetMousePosition(pf::Vec2(360.0f, 640.0f));
        pf::Input().SetMouseButton(0, true);
        engine.Frame(kFrame);
    }
    const float speed = authored.diveSpeed + static_cast<float>(dive) * table.Find("DiveSpeed")->step;
    EXPECT_EQ(Shown("HookSpeed"), pf::Format("Speed: {0:F1}", speed));
}

TEST_F(ShopTest, ALongerLineLeavesALineWithoutAnEndWithoutOne) {
    // Two levels would add two steps to a normal line. The length of -1 marks a line without an
    // end and must come out exactly as it went in.
    ASSERT_TRUE(Store().WriteInts({{"Upgrade.LineLength", 2}}));
    HookData& endless = *engine.CreateObject("Endless")->AddBehaviour<HookData>();
    endless.lineLength = -1.0f;
    ApplyUpgrades(table, &Store(), endless);
    EXPECT_EQ(endless.lineLength, -1.0f);
}

}  // namespace
}  // namespace deepline
