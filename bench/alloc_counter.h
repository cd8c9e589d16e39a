#pragma once
// Counts heap allocations made by this program, so benchmarks can report allocations per iteration.
#include <atomic>
#include <cstddef>

namespace bench {
inline std::atomic<long long> g_allocations{0};
}  // namespace bench
