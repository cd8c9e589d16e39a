#pragma once
// Memory for scene objects and behaviours. A scene holds thousands of them, and every frame each
// pass visits one kind (the ticking behaviours, the renderers, the colliders, their transforms)
// in the order they were made. From the general heap those lie all over memory, mixed with every
// other allocation. Here blocks of one size are cut one after another from large chunks and
// reused through a free list, so the objects of one type made in a row lie side by side and a
// pass reads memory in order; and making an object costs no heap allocation while freed blocks
// of its size are at hand.
// The chunks come from regions on large pages (see large_pages.h), so that such a pass also misses
// the processor's address cache less. Blocks are never handed back: the memory a scene needed
// stays for the next one.
// Written here because the pool allocators of the usual libraries take the block size as a
// compile-time parameter, and here it is known only at run time, one for each behaviour type.
// Sanitizer builds use the general heap, so that they still see every misuse of an object's memory.
#include <cstddef>

namespace pf {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kObjectMemoryPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kObjectMemoryPooled = false;
#else
inline constexpr bool kObjectMemoryPooled = true;
#endif
#else
inline constexpr bool kObjectMemoryPooled = true;
#endif
void* AllocateObjectMemory(size_t size);
void FreeObjectMemory(void* block, size_t size) noexcept;

// For the small lists an object keeps and reads every frame (a fish's ticking modules): from the
// object memory, the lists of objects made in a row lie side by side too, and a pass over the
// objects does not jump to the general heap for each one.
template <class T>
struct ObjectMemoryAllocator {
    static_assert(alignof(T) <= alignof(std::max_align_t), "blocks are aligned to the granule only");
    using value_type = T;
    ObjectMemoryAllocator() = default;
    template <class U>
    ObjectMemoryAllocator(const ObjectMemoryAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(AllocateObjectMemory(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { FreeObjectMemory(p, n * sizeof(T)); }
    friend bool operator==(const ObjectMemoryAllocator&, const ObjectMemoryAllocator&) { return true; }
};

}  // namespace pf
