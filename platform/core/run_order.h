#pragma once
// The order behaviours run in within a phase: the order they were added to their objects.
// Beside each slot it keeps the phases to call it in, so a phase skips disabled behaviours (pooled
// objects) and those whose type leaves the phase empty without reading them. A behaviour whose
// type leaves a phase empty is called once; its default body marks the phase unused and the slot
// drops it. Slots of torn-down behaviours are emptied and closed up at the end of the frame.
#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"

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
    bool holes_ = false;
};

// A phase may add behaviours (the flags grow): they are read afresh at every slot.
template <uint8_t Bit>
void RunOrder::Run() {
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i)
        if (phasesToRun_[i] & Bit)
            if (!behaviours_[i]->RunPhase<Bit>(RunOrderPass{})) phasesToRun_[i] &= static_cast<uint8_t>(~Bit);
}

}  // namespace pf
