/*
 * Steps an engine frame by frame to check when delayed calls and timed tasks run, and when they
 * must not. Tests schedule callbacks that change captured locals or fixture fields, advance time
 * with Run, then compare those values and the handles' state. Pausing means setting the clock's
 * time scale to zero.
 */
#include <gtest/gtest.h>

#include "tests/frame_step.h"

#include "platform/time/delayed_calls.h"
#include "platform/time/timed_tasks.h"

namespace pf {
namespace {


class TimerTest : public ::testing::Test {
protected:
    Engine engine;
    void Run(float seconds) {
        // Steps whole frames until the sum reaches the requested time, so it can overshoot by part
        // of a frame. Expectations therefore keep a margin around each due time.
        for (float s = 0; s < seconds; s += kFrame) engine.Frame(kFrame);
    }
};

TEST_F(TimerTest, RealTimeCallFiresWhilePausedAndScaledOneDoesNot) {
    bool realFired = false, scaledFired = false;
    DelayedCallHandle real = DelayedCall(1.5f, [&] { realFired = true; }, true);
    DelayedCallHandle scaled = DelayedCall(1.5f, [&] { scaledFired = true; });
    engine.Clock().timeScale = 0.0f;
    Run(1.4f);
    EXPECT_FALSE(realFired);
    Run(0.2f);
    EXPECT_TRUE(realFired);
    EXPECT_FALSE(real.IsAlive());
    EXPECT_FALSE(scaledFired);
    EXPECT_TRUE(scaled.IsAlive());
    engine.Clock().timeScale = 1.0f;
    // The scaled call gained nothing during the pause, so this run alone has to cover its full 1.5
    // seconds.
    Run(1.6f);
    EXPECT_TRUE(scaledFired);
}

TEST_F(TimerTest, KilledCallOrCallOfADestroyedOwnerNeverRuns) {
    int runs = 0;
    DelayedCallHandle killed = DelayedCall(0.1f, [&] { ++runs; });
    SceneObject* fish = engine.CreateObject("fish");
    DelayedCallHandle owned = DelayedCall(0.1f, [&] { ++runs; }, true, fish);
    EXPECT_TRUE(killed.IsAlive());
    killed.Kill();
    EXPECT_FALSE(killed.IsAlive());
    engine.DestroyNow(fish);
    Run(0.5f);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(owned.IsAlive());
    EXPECT_FALSE(DelayedCallHandle().IsAlive());
}

TEST_F(TimerTest, CallScheduledFromACallWaitsForTheNextFrame) {
    std::vector<int> order;
    DelayedCall(0.0f, [&] {
        order.push_back(1);
        DelayedCall(0.0f, [&] { order.push_back(2); });
    });
    // A zero delay still waits for a frame, and the nested call must not join the pass that
    // created it.
    engine.Frame(kFrame);
    EXPECT_EQ(order, (std::vector<int>{1}));
    engine.Frame(kFrame);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

class TimedTaskTest : public TimerTest {
protected:
    SceneObject* spotlight = engine.CreateObject("spotlight");
    Behaviour* owner = spotlight->AddBehaviour<Behaviour>();
    int finished = 0;
};

TEST_F(TimedTaskTest, RunsAfterScaledSecondsAndStopsByHandle) {
    TimedTaskHandle first = StartTimedTask(*owner, 0.5f, [&] { ++finished; });
    // Adding 10 instead of 1 makes an unwanted run of the stopped task visible in the total.
    TimedTaskHandle second = StartTimedTask(*owner, 0.5f, [&] { finished += 10; });
    StopTimedTask(second);
    engine.Clock().timeScale = 0.0f;
    Run(1.0f);
    EXPECT_EQ(finished, 0) << "a paused game does not advance it";
    engine.Clock().timeScale = 1.0f;
    Run(0.6f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(first.IsRunning());
    StopTimedTask(first);  // already done: nothing
}

TEST_F(TimedTaskTest, StopsWhenItsBehaviourIsDestroyed) {
    TimedTaskHandle task = StartTimedTask(*owner, 0.2f, [&] { ++finished; });
    engine.Destroy(owner);
    Run(0.5f);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(task.IsRunning());
}

TEST_F(TimedTaskTest, WaitsWhileItsObjectIsInactive) {
    TimedTaskHandle task = StartTimedTask(*owner, 0.5f, [&] { ++finished; });
    Run(0.3f);
    spotlight->SetActive(false);
    Run(1.0f);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(task.IsRunning());
    spotlight->SetActive(true);
    // Active time is now about 0.45 of 0.5 seconds; the next 0.1 passes the mark. The inactive
    // second counts for nothing.
    Run(0.15f);
    EXPECT_EQ(finished, 0) << "it picks up where it was";
    Run(0.1f);
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace pf
