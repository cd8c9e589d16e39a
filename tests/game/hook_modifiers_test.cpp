/*
 * Checks the temporary bonuses on a HookController: speed, sideways speed, fish limit, scale and
 * the hold-return flags. The value in use is worked out from a base and the bonuses held, as a sum
 * for the speeds and the limit and as a product for the scale. Both speed lists report through the
 * manager's HookCurrentSpeedChanged and the limit list through HookData's OnValuesChanged, while a
 * call that changes nothing stays silent. Bonuses last for one throw: the final test follows the
 * hook up to see them emptied after the arrival events.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "hook_scene.h"

namespace deepline {
namespace {

using testing_support::HookScene;
using testing_support::ScreenAt;
using State = HookController::HookState;

class HookModifiersTest : public HookScene {
protected:
    HookModifiersTest() {
        gm->HookCurrentSpeedChanged.Subscribe([this] { ++speedNotices; });
        data->OnValuesChanged.Subscribe([this] { ++valueNotices; });
    }
    // Counts changes to the speed list and to the sideways list alike, since both raise the same
    // event.
    int speedNotices = 0;
    int valueNotices = 0;
};

TEST_F(HookModifiersTest, SpeedBonusesAreAddedAndRemovedOneEntryAtATime) {
    hook->AddExtraSpeedBonus(0.0f);
    EXPECT_EQ(speedNotices, 0);
    hook->AddExtraSpeedBonus(2.0f);
    hook->AddExtraSpeedBonus(2.0f);
    hook->RemoveExtraSpeedBonus(2.0f);
    EXPECT_EQ(hook->GetExtraSpeedBonus(), 2.0f);
    hook->RemoveExtraSpeedBonus(2.0001f);  // removal is by exact value
    EXPECT_EQ(hook->GetExtraSpeedBonus(), 2.0f);
    // Two adds and one matching removal make three. The add of 0 never entered the list, and
    // 2.0001 matched no entry.
    EXPECT_EQ(speedNotices, 3);

    hook->ClearExtraSpeedBonuses();
    EXPECT_EQ(speedNotices, 4);
    // The list is already empty, so this second clear raises no notice.
    hook->ClearExtraSpeedBonuses();
    EXPECT_EQ(speedNotices, 4);
    EXPECT_EQ(hook->GetExtraSpeedBonus(), 0.0f);
}

TEST_F(HookModifiersTest, SidewaysSpeedBonusesAddToTheReturnCapWhichNeverGoesBelowZero) {
    hook->AddExtraHorizontalSpeedBonus(4.0f);
    // The base cap here is 15, and 15 + 4 = 19.
    EXPECT_EQ(hook->CurrentHorizontalReturnSpeed(), 19.0f);
    hook->RemoveExtraHorizontalSpeedBonus(4.0f);
    hook->RemoveExtraHorizontalSpeedBonus(4.0f);
    hook->AddExtraHorizontalSpeedBonus(-20.0f);
    EXPECT_EQ(hook->GetExtraHorizontalSpeedBonus(), -20.0f);
    // Only the resulting cap is held at zero: 15 - 20 = -5 becomes 0, while the bonus total above
    // keeps its -20.
    EXPECT_EQ(hook->CurrentHorizontalReturnSpeed(), 0.0f);
    hook->ClearExtraHorizontalSpeedBonuses();
    hook->ClearExtraHorizontalSpeedBonuses();
    // The first add, the first removal, the second add and the first clear make four; the repeated
    // removal and clear found nothing to change.
    EXPECT_EQ(speedNotices, 4);
    hook->hookData = nullptr;
    EXPECT_EQ(hook->CurrentHorizontalReturnSpeed(), 0.0f);
}

struct LimitCase {
    const char* name;
    int base;
    std::vector<int> bonuses;
    int limit;
};

TEST_F(HookModifiersTest, TheFishLimitIsTheBasePlusBonusesAndNeverBelowOne) {
    // The -3 case comes to 1 - 3 = -2 and is lifted to 1. In the last case the sum does not fit in
    // an int, so it has to stop at the maximum; wrapping round to a negative number would turn a
    // huge limit into the smallest one.
    const LimitCase cases[] = {
        {"no bonus", 5, {}, 5},
        {"bonuses 1 and 2", 5, {1, 2}, 8},
        {"a bonus of -3 on 1", 1, {-3}, 1},
        {"a bonus of 0 is ignored", 5, {0}, 5},
        {"huge bonuses", 5, {std::numeric_limits<int>::max(), 7}, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data->hookFishLimit = c.base;
        valueNotices = 0;
        int nonZero = 0;
        for (int b : c.bonuses) {
            hook->AddExtraHookFishLimitBonus(b);
            // The comparison adds 0 or 1, so this counts the bonuses that should raise a notice.
            nonZero += b != 0;
        }
        EXPECT_EQ(hook->CurrentHookFishLimit(), c.limit);
        EXPECT_EQ(valueNotices, nonZero);
        hook->ClearExtraHookFishLimitBonuses();
        EXPECT_EQ(valueNotices, nonZero + (nonZero > 0 ? 1 : 0));
    }
    hook->AddExtraHookFishLimitBonus(2);
    hook->RemoveExtraHookFishLimitBonus(3);  // not in the list
    EXPECT_EQ(hook->GetExtraHookFishLimitBonus(), 2);
    hook->hookData = nullptr;
    // Without hook data the limit is 0, not the floor of 1 that applies when there is a base.
    EXPECT_EQ(hook->CurrentHookFishLimit(), 0);
    hook->RemoveExtraHookFishLimitBonus(2);  // the list still changes without hook data
    EXPECT_EQ(hook->GetExtraHookFishLimitBonus(), 0);
}

struct ApproxCase {
    const char* name;
    float bonus;
    bool kept;
};

TEST_F(HookModifiersTest, BonusesApproximatelyZeroOrForTheScaleOneAreIgnored) {
    // For a float, min() is the smallest normal positive value, about 1.2e-38, and not the most
    // negative one. The cut-off lies between 4 and 16 times that, so even 1e-6 is far above it and
    // counts as a real bonus.
    const float least = std::numeric_limits<float>::min();
    const ApproxCase speed[] = {
        {"zero", 0.0f, false},
        {"within rounding of zero", 4.0f * least, false},
        {"just beyond rounding of zero", 16.0f * least, true},
        {"small", 1e-6f, true},
    };
    for (const auto& c : speed) {
        SCOPED_TRACE(c.name);
        hook->AddExtraSpeedBonus(c.bonus);
        hook->AddExtraHorizontalSpeedBonus(c.bonus);
        // The lists are empty at the start of a pass, so a total other than zero means the bonus
        // was kept.
        EXPECT_EQ(hook->GetExtraSpeedBonus() != 0.0f, c.kept);
        EXPECT_EQ(hook->GetExtraHorizontalSpeedBonus() != 0.0f, c.kept);
        hook->ClearExtraSpeedBonuses();
        hook->ClearExtraHorizontalSpeedBonuses();
    }
    // The scale is a product, so 1 would change nothing and 0 would shrink the hook to nothing;
    // both are left out of the list.
    const ApproxCase scale[] = {
        {"one", 1.0f, false},
        {"within a millionth of one", 1.0000005f, false},
        {"zero", 0.0f, false},
        {"beyond a millionth of one", 1.00001f, true},
        {"a half", 0.5f, true},
    };
    for (const auto& c : scale) {
        SCOPED_TRACE(c.name);
        hook->AddExtraScaleBonus(c.bonus);
        // Twenty frames are 0.4 seconds, twice the length of the scale tween, so the size read
        // next is the final one and can be compared exactly.
        Released(20);
        EXPECT_EQ(hookObject->GetTransform().LocalScale().x != 1.0f, c.kept);
        hook->ClearExtraScaleBonuses();
        Released(20);
    }
}

TEST_F(HookModifiersTest, ScaleBonusesMultiplyIntoTheBaseSizeOverAFifthOfASecond) {
    hookObject->SetActive(false);
    pf::SceneObject* big = engine.CreateObject("BigHook");
    // Set before the controller is added, so that (2, 2, 1) is the base size that the bonuses
    // multiply and the clear returns to.
    big->GetTransform().SetLocalScale(pf::Vec3(2.0f, 2.0f, 1.0f));
    auto* bigHook = big->AddBehaviour<HookController>();

    bigHook->AddExtraScaleBonus(1.5f);
    bigHook->AddExtraScaleBonus(1.5f);
    Released(5);
    EXPECT_LT(big->GetTransform().LocalScale().x, 4.5f);
    Released(5);
    // The factor is 1.5 * 1.5 = 2.25, giving 2 * 2.25 = 4.5 in x and y and 1 * 2.25 = 2.25 in z.
    // The ten frames so far are exactly the 0.2 seconds of the tween.
    EXPECT_EQ(big->GetTransform().LocalScale(), pf::Vec3(4.5f, 4.5f, 2.25f));

    bigHook->ClearExtraScaleBonuses();
    Released(10);
    EXPECT_EQ(big->GetTransform().LocalScale(), pf::Vec3(2.0f, 2.0f, 1.0f));
}

TEST_F(HookModifiersTest, AScaleChangeRetargetsFromTheSizeReachedSoFar) {
    hook->AddExtraScaleBonus(2.0f);
    Released(5);  // halfway in time: 1 + (1 - 0.5^2) = 1.75
    const float reached = hookObject->GetTransform().LocalScale().x;
    EXPECT_NEAR(reached, 1.75f, 1e-4f);
    // The factors now make 2 * 0.5 = 1. After one frame a tenth of the new tween has passed, so
    // the size is about 1.75 - 0.75 * (1 - 0.9^2) = 1.61, inside the two bounds below.
    hook->AddExtraScaleBonus(0.5f);  // back towards 1
    Released();
    const float next = hookObject->GetTransform().LocalScale().x;
    EXPECT_LT(next, reached);
    EXPECT_GT(next, 1.5f);  // carried on from where it was, not from the start
    Released(10);
    EXPECT_EQ(hookObject->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(HookModifiersTest, DisablingTheControllerStopsTheScaleTweenWhereItIs) {
    hook->AddExtraScaleBonus(2.0f);
    Released(5);
    // The tween has to be stopped along with the controller. Left running, it would carry the size
    // on to 2 during the ten frames below.
    hook->SetEnabled(false);
    const pf::Vec3 reached = hookObject->GetTransform().LocalScale();
    Released(10);
    EXPECT_EQ(hookObject->GetTransform().LocalScale(), reached);
}

TEST_F(HookModifiersTest, HoldReturnFlagsCountUntilCleared) {
    EXPECT_FALSE(hook->ShouldHoldReturn());
    hook->AddHoldReturnFlag();
    hook->AddHoldReturnFlag();
    EXPECT_TRUE(hook->ShouldHoldReturn());
    hook->ClearHoldReturnFlags();
    EXPECT_FALSE(hook->ShouldHoldReturn());
}

// What the bonus lists held when each arrival event was raised.
struct BonusSnapshot {
    float speed;
    float sideways;
    int limit;
    bool holdReturn;
    // Lets EXPECT_EQ compare whole vectors of snapshots. The floats are compared exactly, which
    // works because the bonuses used are small whole numbers.
    friend bool operator==(const BonusSnapshot&, const BonusSnapshot&) = default;
};

TEST_F(HookModifiersTest, ArrivalReportsSurfaceThenTopAndOnlyThenEmptiesEveryList) {
    std::vector<std::string> order;
    std::vector<BonusSnapshot> snapshots;
    // Reads the lists while the event is being raised; once the hook is idle they are empty and it
    // would be too late.
    auto snap = [&](const char* what) {
        order.push_back(what);
        snapshots.push_back({hook->GetExtraSpeedBonus(), hook->GetExtraHorizontalSpeedBonus(),
                             hook->GetExtraHookFishLimitBonus(), hook->ShouldHoldReturn()});
    };
    gm->HookReachSurface.Subscribe([&] { snap("surface"); });
    gm->HookReachedTop.Subscribe([&] { snap("top"); });
    gm->HookCurrentSpeedChanged.Subscribe([&] {
        // Adding the bonuses below raises these same events. Until the surface event makes the
        // first entry, they are ignored.
        if (!order.empty()) order.push_back("speed");
    });
    data->OnValuesChanged.Subscribe([&] {
        if (!order.empty()) order.push_back("values");
    });

    AllowThrow();
    Held(6);
    hook->AddExtraSpeedBonus(5.0f);
    hook->AddExtraHorizontalSpeedBonus(3.0f);
    hook->AddExtraHookFishLimitBonus(2);
    hook->AddExtraScaleBonus(1.5f);
    hook->AddHoldReturnFlag();
    Released();
    ASSERT_GT(FramesUntilState(State::Idle, std::nullopt), 0);

    const BonusSnapshot full{5.0f, 3.0f, 2, true};
    // Emptying the lists between the two events would leave the second snapshot blank, so a
    // listener to either event can still read the round's bonuses.
    EXPECT_EQ(snapshots, (std::vector<BonusSnapshot>{full, full}));
    // Surface, top, then the lists: speed, sideways speed, limit (a values notice), scale; then
    // one more speed notice.
    EXPECT_EQ(order, (std::vector<std::string>{"surface", "top", "speed", "speed", "values", "speed"}));
    EXPECT_EQ(hook->GetExtraSpeedBonus(), 0.0f);
    EXPECT_EQ(hook->GetExtraHorizontalSpeedBonus(), 0.0f);
    EXPECT_EQ(hook->GetExtraHookFishLimitBonus(), 0);
    EXPECT_FALSE(hook->ShouldHoldReturn());
    // Fifteen frames, 0.3 seconds, cover the 0.2 second tween back to the base size.
    Released(15);
    EXPECT_EQ(hookObject->GetTransform().LocalScale(), pf::Vec3(1.0f));
}

}  // namespace
}  // namespace deepline
