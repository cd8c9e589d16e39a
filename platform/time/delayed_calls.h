#pragma once
// Delayed calls: run a function once, after some seconds of scaled time (or of real time, which
// the time scale does not slow or stop). The system (order 410) counts them down once a frame,
// after the frame tick; a call made while calls are running is first counted in the next frame.
// A call whose owner object is destroyed never runs.
#include <functional>

#include "platform/core/engine.h"
#include "platform/base/serial_slots.h"

namespace pf {

// Calls waiting for their time; shared by delayed calls and timed tasks.
class CallQueue {
public:
    struct Options {
        bool realTime = false;
        const Object* owner = nullptr;  // the call dies with it
        bool pauseWhileOwnerInactive = false;  // the owner (a behaviour) must be on an active object to count down
    };
    SlotId Add(float seconds, std::function<void()> call, Options options);
    bool IsPending(SlotId id) { return calls_.Find(id) != nullptr; }
    void Cancel(SlotId id) { calls_.Remove(id); }
    void Advance(float scaledDt, float realDt);
    size_t PendingCount() const { return calls_.Count(); }

private:
    struct Call {
        float remaining = 0.0f;
        std::function<void()> call;
        ObjectId owner;
        bool realTime = false;
        bool pauseWhileOwnerInactive = false;
    };
    SerialSlots<Call> calls_;
};

class DelayedCallHandle {
public:
    DelayedCallHandle() = default;
    // Still waiting to run.
    bool IsAlive() const;
    // It will not run.
    void Kill();

private:
    friend class DelayedCalls;
    explicit DelayedCallHandle(SlotId id) : id_(id) {}
    SlotId id_;
};

class DelayedCalls : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::DelayedCalls;

    DelayedCallHandle Add(float seconds, std::function<void()> call, bool realTime = false,
                          const Object* owner = nullptr);
    size_t PendingCount() const { return queue_.PendingCount(); }
    void AdvanceTime(float scaledDt, float realDt) override { queue_.Advance(scaledDt, realDt); }

private:
    friend class DelayedCallHandle;
    CallQueue queue_;
};

// Schedules a call on the running engine.
inline DelayedCallHandle DelayedCall(float seconds, std::function<void()> call, bool realTime = false,
                                     const Object* owner = nullptr) {
    return Engine::Current().System<DelayedCalls>().Add(seconds, std::move(call), realTime, owner);
}

}  // namespace pf
