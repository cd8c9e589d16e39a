#include "platform/core/object.h"

namespace pf {

namespace {
// One count for every registry of the process: an id is never issued twice, so a handle kept from
// an earlier engine (tests make one each) can never name an object of a later one.
uint32_t NextGeneration() {
    static uint32_t last = 0;
    if (++last == 0) ++last;  // 0 is reserved for "none"
    return last;
}
}  // namespace

ObjectId ObjectRegistry::Add(Object* object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.object = object;
    slot.generation = NextGeneration();
    object->id_ = {index, slot.generation};
    ++added_;
    return object->id_;
}

void ObjectRegistry::Remove(ObjectId id) {
    if (Get(id) == nullptr) return;
    slots_[id.index].object = nullptr;
    free_.push_back(id.index);
}

}  // namespace pf
