#pragma once
// The order behaviours run in within a phase: the order they were added to their objects.
// Beside each slot it keeps the phases to call it in, so a phase skips disabled behaviours (pooled
// objects) and those whose type leaves the phase empty without reading them. A behaviour whose
// type leaves a phase empty is called once; its default body marks the phase unused and the slot
// drops it. Slots of torn-down behaviours are emptied and closed up at the end of the frame.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/base/prefetch.h"
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace pf {

class RunOrder {
public:
    void Add(Behaviour& behaviour);
    // The behaviour's phases to run changed (enabled, disabled, first frame done).
    void Update(const Behaviour& behaviour) { phasesToRun_[behaviour.RunSlot()] = behaviour.PhasesToRun(); }
    // Empties the slot of a behaviour being freed.
    void Remove(const Behaviour& behaviour);
    // Closes up emptied slots.
    void Compact();
    // Calls phase Bit on every behaviour with work in it, in order. The behaviour is still
    // readable after its call: one destroyed in it is freed at the frame's end.
    template <uint8_t Bit>
    void Run();

private:
    std::vector<Behaviour*> behaviours_;  // torn-down entries are null until compaction
    std::vector<uint8_t> phasesToRun_;    // Behaviour::PhaseBit flags, per slot
    // Per slot: its behaviour's transform (a behaviour never changes objects), so a phase asks
    // ahead for it without waiting for the behaviour's memory first.
    std::vector<const Transform*> transforms_;
    bool holes_ = false;
};

// Most slots have nothing to run (pooled fish, panels), so the flags are read eight at a time.
template <uint8_t Bit>
void RunOrder::Run() {
    constexpr uint64_t kEveryByte = 0x0101010101010101ull * Bit;
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count;) {
        if (i + 8 <= count) {
            uint64_t eight;
            std::memcpy(&eight, phasesToRun_.data() + i, sizeof eight);  // a phase may grow the flags: read them afresh
            if (!(eight & kEveryByte)) {
                i += 8;
                continue;
            }
        }
        if (phasesToRun_[i] & Bit) {
            // As the draw list does: ask ahead for the behaviours, and the places of their objects, to
            // come. Slots, not working ones, are counted: in a large scene most slots hold behaviours
            // with nothing to do in this phase (a fish's modules, its sprites), so it looks far ahead
            // and asks only for the ones that will run.
            constexpr size_t kAhead = 4 * kPrefetchAhead;
            if (i + kAhead < count && (phasesToRun_[i + kAhead] & Bit)) {
                Prefetch(behaviours_[i + kAhead]);
                transforms_[i + kAhead]->Prefetch();
            }
            if (!behaviours_[i]->RunPhase<Bit>(RunOrderPass{})) phasesToRun_[i] &= static_cast<uint8_t>(~Bit);
        }
        ++i;
    }
}

}  // namespace pf
