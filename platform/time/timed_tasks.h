#pragma once
// Timed tasks: started on a behaviour, they wait some seconds of scaled game time, then run their
// continuation (which may start the next task). The system (order 420) counts them down once a
// frame, after the delayed calls. A task is stopped by its handle or when its behaviour is
// destroyed, and it waits (does not count down) while its behaviour's object is inactive in the
// hierarchy, picking up where it was when the object is active again. A paused game (time scale 0)
// does not advance it.
#include <functional>

#include "platform/time/delayed_calls.h"

namespace pf {

class TimedTaskHandle {
public:
    TimedTaskHandle() = default;
    // Started and neither finished nor stopped.
    bool IsRunning() const;

private:
    friend class TimedTasks;
    explicit TimedTaskHandle(SlotId id) : id_(id) {}
    SlotId id_;
};

class TimedTasks : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::TimedTasks;

    TimedTaskHandle Start(Behaviour& owner, float seconds, std::function<void()> continuation);
    // Nothing when the task has already finished or been stopped.
    void Stop(const TimedTaskHandle& task) { queue_.Cancel(task.id_); }
    size_t RunningCount() const { return queue_.PendingCount(); }
    void AdvanceTime(float scaledDt, float realDt) override { queue_.Advance(scaledDt, realDt); }

private:
    friend class TimedTaskHandle;
    CallQueue queue_;
};

inline TimedTaskHandle StartTimedTask(Behaviour& owner, float seconds, std::function<void()> continuation) {
    return Engine::Current().System<TimedTasks>().Start(owner, seconds, std::move(continuation));
}
inline void StopTimedTask(const TimedTaskHandle& task) { Engine::Current().System<TimedTasks>().Stop(task); }

}  // namespace pf
