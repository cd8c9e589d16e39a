/*
 * Checks the starting values of a HookData, what its setters store and which notifications they
 * raise. The tests change a value and then compare the field and a journal of the notifications in
 * order. Out-of-range input is clamped, and a change of no more than 0.001 in a float value is
 * dropped without a notification. The last test tears the object down and checks that late
 * notifications reach nobody.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Script/Hook/HookData.h"
#include "platform/core/engine.h"
#include "platform/io/format.h"
#include "owner_stand_in.h"

namespace deepline {
namespace {

// Records every notification of a hook data in order.
struct Journal {
    // The callbacks keep the address of this journal, so it must not be moved or copied. The data
    // must raise nothing more once the journal is gone, unless the events were cleared before.
    explicit Journal(HookData& data) {
        data.OnValuesChanged.Subscribe([this] { lines.push_back("values"); });
        data.OnSpeedChanged.Subscribe([this] { lines.push_back("speed"); });
        data.OnSpotlightPowerChanged.Subscribe(
            [this](float current, float most) { lines.push_back(pf::Format("power {0} {1}", current, most)); });
    }
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

class HookDataTest : public testing::Test {
protected:
    // Declared before data, because members are initialised in this order and data is created
    // inside the engine.
    pf::Engine engine;
    HookData& data = *engine.CreateObject("Hook")->AddBehaviour<HookData>();
};

TEST_F(HookDataTest, DefaultsAreTheHooksStartingTune) {
    EXPECT_EQ(data.lineLength, 9999.0f);
    EXPECT_EQ(data.diveSpeed, 25.0f);
    EXPECT_EQ(data.returnSpeed, 20.0f);
    EXPECT_EQ(data.holdButton, 0);
    EXPECT_EQ(data.followSpeed, 12.0f);
    EXPECT_EQ(data.horizontalReturnSpeed, 15.0f);
    EXPECT_EQ(data.hookFishLimit, 5);
    EXPECT_EQ(data.spotlightActivateDepth, 2000.0f);
    EXPECT_EQ(data.spotlightMaxPower, 100.0f);
    // The lamp starts full: its power equals its capacity.
    EXPECT_EQ(data.SpotlightCurrentPower(), 100.0f);
    EXPECT_FALSE(data.spotlightActive);
    EXPECT_FALSE(data.spotlightPowerExhausted);
    EXPECT_EQ(data.spotlightRangeMultiplier, 1.0f);
    EXPECT_EQ(data.spotlightPermanentRangeBonus, 0.0f);
    EXPECT_EQ(data.spotlightPowerConsumption, 2.0f);
    EXPECT_EQ(data.eelPowerAmount, 20.0f);
    EXPECT_EQ(data.eelDuration, 20.0f);
    EXPECT_EQ(data.lanternRangeMultiplier, 1.5f);
    EXPECT_EQ(data.bulbRangeBonus, 0.2f);
    EXPECT_EQ(data.batteryMaxPowerBonus, 5.0f);
    EXPECT_EQ(data.batteryPowerBonus, 5.0f);
}

// Pairs a setter with the field it writes, as pointers to members, so that one loop can put all
// four speeds through the same steps.
struct SpeedSetterCase {
    const char* name;
    void (HookData::*set)(float);
    float HookData::*field;
};

TEST_F(HookDataTest, SpeedSettersClampStoreAndNotifyValuesThenSpeedOnlyOnARealChange) {
    const SpeedSetterCase cases[] = {
        {"dive", &HookData::SetDiveSpeed, &HookData::diveSpeed},
        {"return", &HookData::SetReturnSpeed, &HookData::returnSpeed},
        {"follow", &HookData::SetFollowSpeed, &HookData::followSpeed},
        {"sideways return", &HookData::SetHorizontalReturnSpeed, &HookData::horizontalReturnSpeed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written straight to the field, which notifies nobody, so that the four defaults do not
        // matter and 25.0005 lies within the threshold.
        data.*c.field = 25.0f;
        Journal journal(data);

        std::invoke(c.set, data, 25.0005f);  // within the threshold: no change
        EXPECT_EQ(data.*c.field, 25.0f);
        EXPECT_EQ(journal.lines, Lines{});

        std::invoke(c.set, data, -3.0f);
        EXPECT_EQ(data.*c.field, 0.0f);
        // The speed event follows the general one, so a listener to speed is told after the
        // listeners to values.
        EXPECT_EQ(journal.lines, (Lines{"values", "speed"}));

        std::invoke(c.set, data, -3.0f);  // clamps to the value already stored
        EXPECT_EQ(journal.lines, (Lines{"values", "speed"}));

        // The journal dies at the end of this turn of the loop while the data lives on. A
        // subscription left behind would call into a destroyed object in the next turn.
        pf::OwnerStandIn<HookData>::Clear(data.OnValuesChanged);
        pf::OwnerStandIn<HookData>::Clear(data.OnSpeedChanged);
        pf::OwnerStandIn<HookData>::Clear(data.OnSpotlightPowerChanged);
    }
}

TEST_F(HookDataTest, ADifferenceOfExactlyTheThresholdIsNoChange) {
    // Starting from 0 makes the difference exactly 0.001f. From 25 the subtraction would round,
    // and the case on the boundary would not be met.
    data.lineLength = 0.0f;
    Journal journal(data);
    data.SetLineLength(0.001f);
    EXPECT_EQ(data.lineLength, 0.0f);
    EXPECT_EQ(journal.lines, Lines{});

    data.SetLineLength(0.0011f);
    EXPECT_EQ(data.lineLength, 0.0011f);
    EXPECT_EQ(journal.lines, Lines{"values"});
}

TEST_F(HookDataTest, LineLengthNotifiesValuesOnlyAndNeverStoresANegativeLength) {
    Journal journal(data);
    data.SetLineLength(40.0f);
    EXPECT_EQ(data.lineLength, 40.0f);
    data.SetLineLength(-5.0f);
    EXPECT_EQ(data.lineLength, 0.0f);
    // Two changes, two entries, and no speed entry: the line length is not a speed.
    EXPECT_EQ(journal.lines, (Lines{"values", "values"}));
}

TEST_F(HookDataTest, HookFishLimitIsAtLeastOne) {
    Journal journal(data);
    data.SetHookFishLimit(5);  // unchanged
    data.SetHookFishLimit(0);
    EXPECT_EQ(data.hookFishLimit, 1);
    data.SetHookFishLimit(-7);  // already 1
    EXPECT_EQ(data.hookFishLimit, 1);
    data.SetHookFishLimit(3);
    EXPECT_EQ(data.hookFishLimit, 3);
    // Four calls give two notifications. Setting 5 changes nothing, 0 becomes 1, -7 also becomes 1
    // and is no change, and 3 is stored as it is.
    EXPECT_EQ(journal.lines, (Lines{"values", "values"}));
}

TEST_F(HookDataTest, SpotlightPowerStaysWithinZeroAndTheCapacityAndReportsPowerBeforeValues) {
    Journal journal(data);
    // Lowers the power first, so that the clamp of 150 to 100 is a change the journal can show.
    data.SetSpotlightCurrentPower(40.0f);
    data.SetSpotlightCurrentPower(150.0f);
    EXPECT_EQ(data.SpotlightCurrentPower(), 100.0f);
    data.SetSpotlightCurrentPower(-1.0f);
    EXPECT_EQ(data.SpotlightCurrentPower(), 0.0f);
    data.SetSpotlightCurrentPower(0.0005f);  // within the threshold of 0
    EXPECT_EQ(journal.lines,
              (Lines{"power 40 100", "values", "power 100 100", "values", "power 0 100", "values"}));
}

TEST_F(HookDataTest, CapacityChangesIgnoreTinyAmountsFloorAtZeroAndLeaveThePowerAlone) {
    Journal journal(data);
    // Tried with both signs, since the threshold applies to the size of the amount.
    data.AddSpotlightMaxPower(0.0005f);
    data.AddSpotlightMaxPower(-0.0005f);
    EXPECT_EQ(data.spotlightMaxPower, 100.0f);
    EXPECT_EQ(journal.lines, Lines{});

    data.AddSpotlightMaxPower(-500.0f);
    EXPECT_EQ(data.spotlightMaxPower, 0.0f);
    // The capacity is now 0 but the power is still 100. Changing the capacity does not clamp the
    // power, so it can stand above the capacity, as the entries below show.
    EXPECT_EQ(data.SpotlightCurrentPower(), 100.0f);
    data.AddSpotlightMaxPower(5.0f);
    EXPECT_EQ(data.spotlightMaxPower, 5.0f);
    EXPECT_EQ(journal.lines, (Lines{"power 100 0", "values", "power 100 5", "values"}));
}

// Raises the hook data's notifications while its object is being torn down, after the data's
// own destruction step.
class RaiseOnDestroy : public pf::Behaviour {
public:
    // Must be set before the object is destroyed, as OnDestroy uses it without a check.
    HookData* data = nullptr;

protected:
    void OnDestroy() override {
        data->NotifySpotlightPowerChanged();
        data->NotifyValuesChanged();
    }
};

TEST_F(HookDataTest, DestructionDropsValueAndPowerSubscribers) {
    int reached = 0;
    data.OnValuesChanged.Subscribe([&] { ++reached; });
    data.OnSpotlightPowerChanged.Subscribe([&](float, float) { ++reached; });
    // Added after the hook data, and the test depends on that order: its calls have to come once
    // the data has been through its own destruction step.
    data.Owner().AddBehaviour<RaiseOnDestroy>()->data = &data;
    // The fixture's data reference is dead after this line, so only the counter is read.
    engine.DestroyNow(&data.Owner());
    EXPECT_EQ(reached, 0);
}

}  // namespace
}  // namespace deepline
