#include "platform/ui/pointer_trigger.h"

#include "platform/core/object.h"

namespace pf {

PointerTriggerEntry& PointerTrigger::AddEntry(PointerTriggerKind kind) {
    entries_.push_back(std::make_unique<PointerTriggerEntry>());
    entries_.back()->kind = kind;
    return *entries_.back();
}

void PointerTrigger::Fire(PointerTriggerKind kind) {
    // A callback may add entries; those wait for the next pointer event.
    // One that destroys this trigger's object ends the run.
    const Handle<PointerTrigger> self(this);
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && self; ++i)
        if (entries_[i]->kind == kind) entries_[i]->callback.Raise();
}

}  // namespace pf
