#pragma once
// Asking ahead for memory. A loop over many objects that lie far apart waits on each one's memory
// in turn; asking for the memory of the one a few places on lets it arrive while this one is read.
#include <cstddef>

namespace pf {

// How many places ahead of the one it reads a loop asks for memory: far enough for the memory to
// arrive in time, near enough to stay cached. A loop that must read one object to find the next
// (a behaviour, then its transform, then the transform's parent) asks in stages, nearer each time.
inline constexpr size_t kPrefetchAhead = 8;

inline void Prefetch(const void* memory) { __builtin_prefetch(memory); }

}  // namespace pf
