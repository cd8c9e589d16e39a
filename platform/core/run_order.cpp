/*
 * Keeps three parallel lists indexed by a behaviour's run slot: adding appends to each, removal
 * blanks the slot so other indices stay valid, and compaction renumbers the survivors in order.
 */
#include "platform/core/run_order.h"

#include "platform/core/scene_object.h"

namespace pf {

void RunOrder::Add(Behaviour& behaviour) {
    behaviour.SetRunSlot(RunOrderPass{}, static_cast<uint32_t>(behaviours_.size()));
    behaviours_.push_back(&behaviour);
    // Zero leaves the slot idle until Update copies in the behaviour's phases.
    phasesToRun_.push_back(0);
    transforms_.push_back(&behaviour.Owner().GetTransform());
}

void RunOrder::Remove(const Behaviour& behaviour) {
    behaviours_[behaviour.RunSlot()] = nullptr;
    phasesToRun_[behaviour.RunSlot()] = 0;
    transforms_[behaviour.RunSlot()] = nullptr;
    holes_ = true;
}

void RunOrder::Compact() {
    if (!holes_) return;
    size_t out = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]) {
            // out never passes i, so packing in place is safe: with slot 1 of three empty, the
            // entry at 2 moves to 1.
            b->SetRunSlot(RunOrderPass{}, static_cast<uint32_t>(out));
            phasesToRun_[out] = phasesToRun_[i];
            transforms_[out] = transforms_[i];
            behaviours_[out++] = b;
        }
    behaviours_.resize(out);
    phasesToRun_.resize(out);
    transforms_.resize(out);
    holes_ = false;
}

}  // namespace pf
