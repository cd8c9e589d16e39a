#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object_memory.h"
#include "platform/core/scene_object.h"

namespace pf {
namespace {

uintptr_t BlockAddress(const void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST(ObjectMemory, BlocksOfOneSizeLieSideBySideAndAFreedOneIsReusedFirst) {
    if (!kObjectMemoryPooled) GTEST_SKIP() << "sanitizer builds use the general heap";
    // A size no object of the tests has, so the blocks come fresh from a chunk.
    constexpr size_t kSize = 1900;  // blocks of 1904
    std::vector<void*> blocks;
    for (int i = 0; i < 40; ++i) {
        blocks.push_back(AllocateObjectMemory(kSize));
        std::memset(blocks.back(), 0xab, kSize);  // all of it is the caller's
        EXPECT_EQ(BlockAddress(blocks.back()) % alignof(std::max_align_t), 0u);
    }
    int neighbours = 0;
    for (size_t i = 1; i < blocks.size(); ++i) neighbours += BlockAddress(blocks[i]) == BlockAddress(blocks[i - 1]) + 1904;
    EXPECT_GE(neighbours, 37) << "only a new chunk breaks the row";

    FreeObjectMemory(blocks[5], kSize);
    FreeObjectMemory(blocks[9], kSize);
    EXPECT_EQ(AllocateObjectMemory(1890), blocks[9]) << "the same block size, the last freed first";
    EXPECT_EQ(AllocateObjectMemory(kSize), blocks[5]);
    for (void* b : blocks) FreeObjectMemory(b, kSize);

    void* small = AllocateObjectMemory(24);
    EXPECT_EQ(BlockAddress(small) % alignof(std::max_align_t), 0u);
    FreeObjectMemory(small, 24);
    void* large = AllocateObjectMemory(100000);  // from the general heap
    std::memset(large, 0, 100000);
    FreeObjectMemory(large, 100000);
}

TEST(ObjectMemory, ListsOfObjectsMadeInARowLieSideBySide) {
    if (!kObjectMemoryPooled) GTEST_SKIP() << "sanitizer builds use the general heap";
    using List = std::vector<uint64_t, ObjectMemoryAllocator<uint64_t>>;
    std::vector<List> lists(20);
    for (List& list : lists) list.assign(217, 7);  // 1736 bytes, blocks of 1744: a size nothing else here has
    int neighbours = 0;
    for (size_t i = 1; i < lists.size(); ++i)
        neighbours += BlockAddress(lists[i].data()) == BlockAddress(lists[i - 1].data()) + 1744;
    EXPECT_GE(neighbours, 18) << "only a new chunk breaks the row";
    lists[3].push_back(8);  // grows into a block from the general heap, giving its own back
    EXPECT_EQ(lists[3].back(), 8u);
    lists.clear();
}

struct PooledBehaviour : Behaviour {
    int value = 1;
};
struct HeapBehaviour : Behaviour {
    char bytes[5000] = {};  // past the largest pooled size
};

TEST(ObjectMemory, ObjectsOfEverySizeAreMadeAndFreedThroughTheEngine) {
    Engine engine;
    SceneObject* o = engine.CreateObject("o");
    for (int i = 0; i < 100; ++i) {
        o->AddBehaviour<PooledBehaviour>()->value = i;
        o->AddBehaviour<HeapBehaviour>()->bytes[4999] = 'x';
    }
    EXPECT_EQ(o->GetBehaviours<PooledBehaviour>().back()->value, 99);
    EXPECT_EQ(o->GetBehaviours<HeapBehaviour>().size(), 100u);
    engine.Destroy(o);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(engine.FindObjectOfType<PooledBehaviour>(), nullptr);
}

}  // namespace
}  // namespace pf
