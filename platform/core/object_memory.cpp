#include "platform/core/object_memory.h"

#include <array>
#include <new>

#include "platform/base/large_pages.h"

namespace pf {

namespace {

constexpr size_t kGranule = alignof(std::max_align_t);
// Larger objects are rare and come from the general heap.
constexpr size_t kLargestPooled = 2048;
constexpr size_t kSizeClasses = kLargestPooled / kGranule;
constexpr size_t kChunkBytes = 64 * 1024;

size_t BlockBytes(size_t size) { return (size + kGranule - 1) / kGranule * kGranule; }

struct FreeBlock {
    FreeBlock* next;
};

// The blocks of one size: freed ones first, then the rest of the newest chunk.
struct SizeClass {
    FreeBlock* free = nullptr;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
};

class ObjectMemory {
public:
    void* Allocate(size_t size) {
        const size_t blockBytes = BlockBytes(size);
        SizeClass& sizeClass = ClassOf(blockBytes);
        if (FreeBlock* block = sizeClass.free) {
            sizeClass.free = block->next;
            return block;
        }
        if (sizeClass.next == sizeClass.end) {
            const size_t chunkBytes = kChunkBytes / blockBytes * blockBytes;
            sizeClass.next = NewChunk(chunkBytes);
            sizeClass.end = sizeClass.next + chunkBytes;
        }
        void* block = sizeClass.next;
        sizeClass.next += blockBytes;
        return block;
    }
    void Free(void* block, size_t size) noexcept {
        SizeClass& sizeClass = ClassOf(BlockBytes(size));
        sizeClass.free = new (block) FreeBlock{sizeClass.free};
    }

private:
    // Chunks are cut from regions on large pages, so the objects of a big scene share few of the
    // processor's page entries. Neither is ever handed back (see the header), so nothing keeps
    // them but their blocks.
    std::byte* NewChunk(size_t bytes) {
        if (static_cast<size_t>(regionEnd_ - regionNext_) < bytes) {
            regionNext_ = static_cast<std::byte*>(AllocateLargePageMemory(kLargePageBytes));
            regionEnd_ = regionNext_ + kLargePageBytes;
        }
        std::byte* chunk = regionNext_;
        regionNext_ += bytes;  // a whole number of blocks, each a whole number of granules
        return chunk;
    }
    SizeClass& ClassOf(size_t blockBytes) { return classes_[blockBytes / kGranule - 1]; }

    std::array<SizeClass, kSizeClasses> classes_{};
    std::byte* regionNext_ = nullptr;
    std::byte* regionEnd_ = nullptr;
};

// Made on first use and never destroyed: objects may outlive every other static.
ObjectMemory& Memory() {
    static ObjectMemory* memory = new ObjectMemory;
    return *memory;
}

bool Pooled(size_t size) { return kObjectMemoryPooled && size != 0 && size <= kLargestPooled; }

}  // namespace

void* AllocateObjectMemory(size_t size) {
    return Pooled(size) ? Memory().Allocate(size) : ::operator new(size);
}

void FreeObjectMemory(void* block, size_t size) noexcept {
    if (!block) return;
    if (Pooled(size)) Memory().Free(block, size);
    else ::operator delete(block);  // unsized: not every compiler declares the sized form by default
}

}  // namespace pf
