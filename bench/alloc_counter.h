#pragma once
// Counts heap allocations made by this program, so benchmarks can report allocations per iteration.
#include <atomic>
#include <cstddef>

namespace bench {
inline std::atomic<long long> g_allocations{0};
}  // namespace bench

// A program that defines BENCH_REPLACE_OPERATOR_NEW before including this header (in one file)
// gets the counting operator new below instead of writing its own.
#ifdef BENCH_REPLACE_OPERATOR_NEW
#include <cstdlib>
#include <new>
// The replacement pair: g++ cannot see that these two belong together and warns about free().
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++bench::g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The aligned forms too: the engine's object memory takes its chunks through them where large
// pages are not offered.
void* operator new(std::size_t size, std::align_val_t align) {
    ++bench::g_allocations;
    void* p = nullptr;
    const std::size_t alignment = static_cast<std::size_t>(align) < sizeof(void*) ? sizeof(void*) : static_cast<std::size_t>(align);
    if (posix_memalign(&p, alignment, size ? size : 1) == 0) return p;
    throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
// And the forms that return none instead of throwing (the standard library's sort buffers take
// them): the address sanitizer puts its own in place of any form not replaced here, and their
// blocks, coming back through the free() above, stopped the bench as a mismatch. (Valgrind still
// reports the benchmark library's own deletes as mismatched: run it with --show-mismatched-frees=no.)
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++bench::g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size, align);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif
