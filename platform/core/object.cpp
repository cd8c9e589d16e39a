#include "platform/core/object.h"

namespace pf {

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
    object->id_ = {index, slot.generation};
    return object->id_;
}

void ObjectRegistry::Remove(ObjectId id) {
    if (Get(id) == nullptr) return;
    Slot& slot = slots_[id.index];
    slot.object = nullptr;
    // Generation 0 is reserved for "none".
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    free_.push_back(id.index);
}

}  // namespace pf
