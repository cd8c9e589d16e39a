// Stored upgrade levels at the start of a round: the light's raised capacity is full from the first
// round, and a level an edited store holds below zero counts as no level at all.
#include <gtest/gtest.h>

#include <optional>

#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "Script/Progress/UpgradeTable.h"
#include "Script/Progress/Upgrades.h"
#include "flow_scene.h"
#include "platform/core/engine.h"
#include "platform/io/settings_store.h"

namespace deepline {
namespace {

class UpgradeStart : public testing_support::FlowScene {
protected:
    // Makes the library current before any test body runs. The table is checked with EXPECT
    // because ASSERT returns from the function, which a constructor does not allow; the if then
    // keeps a failed read from being dereferenced.
    UpgradeStart() {
        pf::AssetLibrary::SetCurrent(&library);
        UseGameplayScene(testing_support::kFlowLitGameplayScene);
        std::optional<UpgradeTable> read = UpgradeTable::Load(library);
        EXPECT_TRUE(read);
        if (read) table = *read;
    }
    // Runs before the base class is torn down, so the current library pointer is cleared while the
    // fixture's base is still whole.
    ~UpgradeStart() override { pf::AssetLibrary::SetCurrent(nullptr); }

    // Reaches the round as a player does, by booting and tapping Start. Returns null if no hook
    // controller exists afterwards, so callers must check before reading.
    HookData* StartRound() {
        Boot();
        Tap("Start");
        const HookController* hook = engine.FindObjectOfType<HookController>();
        return hook ? hook->Data() : nullptr;
    }

    // Stays default constructed if the load in the constructor failed.
    UpgradeTable table;
};

TEST_F(UpgradeStart, TheFirstRoundStartsWithTheRaisedLightCapacityFull) {
    // The level has to be stored before StartRound, as the round is expected to begin with it
    // already applied.
    ASSERT_TRUE(pf::SettingsStore::Current()->WriteInts({{"Upgrade.SpotlightMaxPower", 2}}));
    const float raised = HookData().spotlightMaxPower + 2 * table.Find("SpotlightMaxPower")->step;
    // Guards the test itself: with a step of 0 the raised value would equal the default, and the
    // checks below would pass without any upgrade applied.
    ASSERT_GT(raised, HookData().spotlightMaxPower);

    HookData* data = StartRound();

    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->spotlightMaxPower, raised);
    EXPECT_FLOAT_EQ(data->SpotlightCurrentPower(), raised);
}

TEST_F(UpgradeStart, ANegativeStoredLevelCountsAsLevelZero) {
    pf::SettingsStore& settings = *pf::SettingsStore::Current();
    // Multiplied by the step as it stands, -3 would take three steps away from each value; the
    // results must instead equal those of an untouched HookData.
    for (const UpgradeOffer& offer : table.upgrades) ASSERT_TRUE(settings.WriteInts({{UpgradeLevelKey(offer), -3}}));
    const HookData authored;
    HookData data;

    ApplyUpgrades(table, &settings, data);

    EXPECT_EQ(data.hookFishLimit, authored.hookFishLimit);
    EXPECT_EQ(data.diveSpeed, authored.diveSpeed);
    EXPECT_EQ(data.spotlightMaxPower, authored.spotlightMaxPower);
    EXPECT_EQ(data.bulbRangeBonus, authored.bulbRangeBonus);
    for (const UpgradeOffer& offer : table.upgrades) EXPECT_EQ(UpgradeLevel(&settings, offer), 0) << offer.name;
}

}  // namespace
}  // namespace deepline
