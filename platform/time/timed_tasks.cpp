/*
 * Keeps timed tasks on a call queue of their own, apart from the delayed calls.
 */
#include "platform/time/timed_tasks.h"

namespace pf {

bool TimedTaskHandle::IsRunning() const {
    TimedTasks* tasks = Engine::HasCurrent() ? Engine::Current().FindSystem<TimedTasks>() : nullptr;
    return tasks && tasks->queue_.IsPending(id_);
}

TimedTaskHandle TimedTasks::Start(Behaviour& owner, float seconds, std::function<void()> continuation) {
    // Scaled time, tied to the behaviour's life, paused while its object is inactive.
    return TimedTaskHandle(queue_.Add(seconds, std::move(continuation), {false, &owner, true}));
}

}  // namespace pf
