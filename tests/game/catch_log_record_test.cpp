// The catch log at the edges of its numbers: a count never wraps round to a negative one, and a
// depth that is no number, below the surface or beyond the integers never makes a wrong record.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "Script/Progress/CatchLog.h"
#include "game_test_support.h"
#include "platform/io/settings_store.h"

namespace deepline {
namespace {

constexpr int32_t kMost = std::numeric_limits<int32_t>::max();

// The round noted and saved, as the game manager does; the record NoteRound returned.
int32_t SaveRound(pf::SettingsStore& store, const std::vector<LandedFish>& landed, float depth) {
    pf::SettingsStore::Values changes;
    const int32_t record = NoteRound(&store, landed, depth, changes);
    EXPECT_TRUE(store.SaveInts(changes));
    return record;
}

TEST(CatchLogRecord, ACountAtItsLargestValueStaysThereWhateverIsLanded) {
    struct Case {
        int32_t stored;
        int landed;
        int32_t expected;
    };
    for (const Case& c : {Case{kMost, 1, kMost}, Case{kMost - 1, 3, kMost}, Case{5, 2, 7}}) {
        SCOPED_TRACE(::testing::Message() << c.stored << " + " << c.landed);
        testing_support::ScopedStore scoped;
        pf::SettingsStore& store = scoped.Open();
        ASSERT_TRUE(store.WriteInts({{"Catch.Sardine.Count", c.stored}}));
        const std::vector<LandedFish> landed(static_cast<size_t>(c.landed), LandedFish{"Sardine", 5});

        SaveRound(store, landed, 0.0f);

        EXPECT_EQ(CatchOf(&store, "Sardine").count, c.expected);
    }
}

TEST(CatchLogRecord, OnlyAWholePositiveDepthIsARecordAndAHugeOneStopsAtTheLargestValue) {
    struct Case {
        float depth;
        int32_t record;  // returned and stored; 0: none
    };
    for (const Case& c : {Case{std::numeric_limits<float>::quiet_NaN(), 0}, Case{-5.0f, 0}, Case{0.9f, 0},
                          Case{12.7f, 12}, Case{1e12f, kMost}}) {
        SCOPED_TRACE(c.depth);
        testing_support::ScopedStore scoped;
        pf::SettingsStore& store = scoped.Open();

        EXPECT_EQ(SaveRound(store, {}, c.depth), c.record);
        EXPECT_EQ(DeepestDive(&store), c.record);
    }
}

}  // namespace
}  // namespace deepline
