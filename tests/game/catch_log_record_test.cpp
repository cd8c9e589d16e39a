// The catch log's counts at the top of their range: a count never wraps round to a negative one.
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

        RecordRound(&store, landed, 0.0f);

        EXPECT_EQ(CatchOf(&store, "Sardine").count, c.expected);
    }
}

}  // namespace
}  // namespace deepline
