#pragma once
// Pointer triggers: callbacks for a pointer going down on an object and coming up again.
// A pointer-up goes to the object the pointer went down on, wherever the pointer is released.
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"

namespace pf {

enum class PointerTriggerKind : uint8_t { PointerDown, PointerUp };

struct PointerTriggerEntry {
    PointerTriggerKind kind = PointerTriggerKind::PointerDown;
    Event<> callback;
};

class PointerTrigger : public Behaviour {
public:
    // Appends an entry; entries of a kind run in the order they were added.
    PointerTriggerEntry& AddEntry(PointerTriggerKind kind);
    const std::vector<std::unique_ptr<PointerTriggerEntry>>& Entries() const { return entries_; }
    // Runs the callbacks of every entry of this kind present when it began.
    void Fire(PointerTriggerKind kind);

private:
    std::vector<std::unique_ptr<PointerTriggerEntry>> entries_;
};

}  // namespace pf
