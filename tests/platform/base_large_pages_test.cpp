/*
 * Checks that regions of one and two large pages begin on a large page boundary and can be written
 * up to their last byte.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/base/large_pages.h"

namespace pf {
namespace {

TEST(LargePages, RegionsStartOnALargePageAndAreWhollyUsable) {
    auto* a = static_cast<unsigned char*>(AllocateLargePageMemory(kLargePageBytes));
    auto* b = static_cast<unsigned char*>(AllocateLargePageMemory(2 * kLargePageBytes));
    for (unsigned char* region : {a, b}) EXPECT_EQ(reinterpret_cast<uintptr_t>(region) % kLargePageBytes, 0u);
    std::memset(a, 1, kLargePageBytes);
    std::memset(b, 2, 2 * kLargePageBytes);
    // Region b was filled after a, so if it began inside a's end this byte would now read 2.
    EXPECT_EQ(a[kLargePageBytes - 1], 1) << "a region is not overlapped by the next";
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(b[2 * kLargePageBytes - 1], 2);
}

}  // namespace
}  // namespace pf
