#pragma once
// Long-lived memory on large pages. A pass over thousands of objects touches a few cache lines on
// each of thousands of ordinary 4 KB pages, and the processor's address cache holds far fewer
// pages than that: every object then costs a page-table walk on top of its cache misses. On a
// 2 MB page one address-cache entry covers thousands of objects.
#include <cstddef>

namespace pf {

inline constexpr size_t kLargePageBytes = size_t{2} << 20;

// `bytes` (a multiple of kLargePageBytes) of memory aligned to a large page, asked to be backed by
// large pages where the system offers them, and by ordinary pages otherwise. Never handed back.
// Throws std::bad_alloc when there is no memory.
void* AllocateLargePageMemory(size_t bytes);

}  // namespace pf
