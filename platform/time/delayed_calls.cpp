/*
 * Runs functions once their waiting time is used up. Add stores a call with its owner's id, not a
 * pointer; Advance takes frame time off it and removes it before running it. Handles keep only a
 * slot id and look up the running system on each use, so without an engine they read as not alive.
 */
#include "platform/time/delayed_calls.h"

namespace pf {

SlotId CallQueue::Add(float seconds, std::function<void()> call, Options options) {
    Call c;
    c.remaining = seconds;
    c.call = std::move(call);
    c.owner = options.owner ? options.owner->Id() : ObjectId{};
    c.realTime = options.realTime;
    c.pauseWhileOwnerInactive = options.pauseWhileOwnerInactive && options.owner;
    return calls_.Add(std::move(c));
}

void CallQueue::Advance(float scaledDt, float realDt) {
    calls_.Visit([&](SlotId id) {
        Call& c = *calls_.Find(id);
        const Object* owner = nullptr;
        if (!c.owner.IsNone()) {
            owner = Registry().Get(c.owner);
            if (!owner) return calls_.Remove(id);
        }
        // The flag is set only along with an owner, so owner is not null here; the cast needs that
        // owner to be a Behaviour.
        if (c.pauseWhileOwnerInactive && !static_cast<const Behaviour*>(owner)->Owner().ActiveInHierarchy()) return;
        c.remaining -= c.realTime ? realDt : scaledDt;
        if (c.remaining > 0.0f) return;
        // Moved out before the removal, so the callback finds itself no longer pending and c is
        // not used afterwards.
        std::function<void()> call = std::move(c.call);
        calls_.Remove(id);
        if (call) call();
    });
}

namespace {
DelayedCalls* RunningDelayedCalls() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<DelayedCalls>() : nullptr;
}
}  // namespace

bool DelayedCallHandle::IsAlive() const {
    DelayedCalls* calls = RunningDelayedCalls();
    return calls && calls->queue_.IsPending(id_);
}

void DelayedCallHandle::Kill() {
    if (DelayedCalls* calls = RunningDelayedCalls()) calls->queue_.Cancel(id_);
}

DelayedCallHandle DelayedCalls::Add(float seconds, std::function<void()> call, bool realTime, const Object* owner) {
    return DelayedCallHandle(queue_.Add(seconds, std::move(call), {realTime, owner, false}));
}

}  // namespace pf
