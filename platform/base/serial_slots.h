#pragma once
// Slots for short-lived scheduled things (tweens, delayed calls, timed tasks) behind weak ids.
// Every entry gets a serial that is never reused in the process, so an old id (even one kept from
// another engine) reads as gone. Entries are visited in the order they were added; an entry added
// while visiting waits for the next visit; a removed slot is reused only after the visit ends.
// Entries never move, so a reference to one stays good while callbacks add others.
#include <cstdint>
#include <deque>
#include <vector>

namespace pf {

struct SlotId {
    uint32_t slot = 0;
    uint64_t serial = 0;  // 0: none

    friend bool operator==(SlotId, SlotId) = default;
};

inline uint64_t NextScheduleSerial() {
    static uint64_t last = 0;  // one main thread
    return ++last;
}

template <class T>
class SerialSlots {
public:
    SlotId Add(T value) {
        uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
            entries_[slot].value = std::move(value);
        } else {
            slot = static_cast<uint32_t>(entries_.size());
            entries_.push_back({0, std::move(value)});
        }
        entries_[slot].serial = NextScheduleSerial();
        order_.push_back(slot);
        return {slot, entries_[slot].serial};
    }

    T* Find(SlotId id) {
        if (id.serial == 0 || id.slot >= entries_.size()) return nullptr;
        Entry& e = entries_[id.slot];
        return e.serial == id.serial ? &e.value : nullptr;
    }
    // The entry stays in place (its value reset) until the next sweep.
    void Remove(SlotId id) {
        if (!Find(id)) return;
        entries_[id.slot].serial = 0;
        entries_[id.slot].value = T{};
        ++removed_;
        if (visiting_ == 0) Sweep();
    }

    // Calls visit(SlotId) for each entry present when the visit began, in the order added. The
    // visitor may add and remove entries; it must look entries up again after calling out.
    template <class Visitor>
    void Visit(Visitor&& visit) {
        ++visiting_;
        const size_t count = order_.size();
        for (size_t i = 0; i < count; ++i) {
            const uint32_t slot = order_[i];
            if (entries_[slot].serial != 0) visit(SlotId{slot, entries_[slot].serial});
        }
        if (--visiting_ == 0 && removed_ > 0) Sweep();
    }

    size_t Count() const { return order_.size() - removed_; }

private:
    struct Entry {
        uint64_t serial = 0;
        T value;
    };
    void Sweep() {
        size_t out = 0;
        for (uint32_t slot : order_) {
            if (entries_[slot].serial != 0) order_[out++] = slot;
            else free_.push_back(slot);
        }
        order_.resize(out);
        removed_ = 0;
    }

    std::deque<Entry> entries_;  // a deque keeps entries in place while callbacks add more
    std::vector<uint32_t> order_;  // live slots (and removed ones awaiting the sweep), in the order added
    std::vector<uint32_t> free_;
    size_t removed_ = 0;
    int visiting_ = 0;
};

}  // namespace pf
