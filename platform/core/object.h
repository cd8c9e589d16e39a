#pragma once
// Objects and weak handles.
// Every scene object and behaviour is registered in one object registry under an id made of a
// slot index and a generation. A handle keeps only the id; a reused slot gets a generation never
// issued before, so every old handle reads as none instead of pointing at freed memory.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/object_memory.h"

namespace pf {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object

    bool IsNone() const { return generation == 0; }
    friend bool operator==(ObjectId a, ObjectId b) = default;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Scene objects and behaviours of one type lie side by side (see object_memory.h).
    static void* operator new(size_t size) { return AllocateObjectMemory(size); }
    static void operator delete(void* block, size_t size) noexcept { FreeObjectMemory(block, size); }

    ObjectId Id() const { return id_; }

private:
    friend class ObjectRegistry;
    ObjectId id_;
};

// Owns nothing but the slots, each holding a plain pointer: the engine owns the scene objects, each
// scene object owns its behaviours. The registry only answers whether an id still names one.
class ObjectRegistry {
public:
    ObjectId Add(Object* object);
    // Frees the slot: every id that named it now reads as none.
    void Remove(ObjectId id);
    Object* Get(ObjectId id) const {
        if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    size_t LiveCount() const { return slots_.size() - free_.size(); }
    // Objects registered so far, the gone ones included.
    uint64_t AddedCount() const { return added_; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    uint64_t added_ = 0;
};

// The registry of the running engine; handles resolve through it.
ObjectRegistry& Registry();

// A weak reference to a registered object of type T. Reads as none once the object is gone.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}

    T* Get() const { return static_cast<T*>(Registry().Get(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }

private:
    ObjectId id_;
};

}  // namespace pf
