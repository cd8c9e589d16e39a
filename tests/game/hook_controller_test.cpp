/*
 * Drives a HookController through whole dives, from Idle to Diving, Bottom, Returning and back to
 * Idle, by feeding it frames of pointer input. After those frames the tests compare its state, the
 * hook's position, the log text and a journal of calls in order. Within a frame the physics steps
 * run before the tick that reads the input, so a press or a release shows in the hook's motion one
 * frame later. A dive needs a throw permission first, and arriving back uses that permission up.
 * The set-up tests near the end build a bare engine of their own instead of the shared scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "hook_scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "owner_stand_in.h"

namespace deepline {
namespace {

using testing_support::HookScene;
using testing_support::ScreenAt;
using testing_support::kHalfWidth;
using State = HookController::HookState;
using Lines = std::vector<std::string>;

// Several of these are compared with whole log messages, so a change of wording or punctuation in
// the controller's log breaks the tests.
const char* const kDiveLine = "[HookController] 检测到按住输入，开始下潜 (Idle -> Diving)";
const char* const kReleaseLine = "[HookController] 松开输入，触发返回";
const char* const kBottomLine = "[HookController] 到达最大深度！进入 Bottom 状态，停留 2s";
const char* const kBottomDoneLine = "[HookController] 底部停留结束，自动返回";
const char* const kBottomReleaseLine = "[HookController] 底部停留期间松开输入，提前返回";
const char* const kArrivalLine = "[HookController] 返回完成，触发 OnHookReachSurface / OnHookReachTop";
const char* const kThrowLine = "[HookController] === OnCanThrowHook 被调用！canThrowHook 已设为 true ===";
const char* const kMouseLine = "[HookController] 检测到鼠标按键 0 按住";

class HookControllerTest : public HookScene {};

TEST_F(HookControllerTest, AHoldTurnsIdleToDivingAndTheHookSinksFromTheNextPhysicsStep) {
    AllowThrow();
    Held();
    EXPECT_EQ(hook->CurrentState(), State::Diving);
    // This frame's physics step ran before the tick that saw the hold, so nothing has moved yet.
    EXPECT_EQ(HookPosition().y, 0.0f);
    EXPECT_EQ(journal.entries, Lines{"HookStartDive"});
    EXPECT_EQ(LogCount(kDiveLine), 1);

    Held();
    EXPECT_FLOAT_EQ(HookPosition().y, -0.5f);  // 25 units/s over one 0.02 s step
    EXPECT_EQ(LogCount(kMouseLine), 2);         // the hold is logged in every frame that reads it
}

TEST_F(HookControllerTest, TheDepthAfterAHoldIsTheSameAtAnyFrameRate) {
    // 3 s of hold at frame lengths that run 0 or 1, 1, 2, 3 and 5 physics steps a frame.
    const float frameLengths[] = {1.0f / 144.0f, 1.0f / 60.0f, 0.02f, 0.04f, 0.06f, 0.1f};
    for (const float dt : frameLengths) {
        SCOPED_TRACE(dt);
        // A negative length means no bottom, so the line cannot cut the 75 units of this dive
        // short.
        data->lineLength = -1.0f;
        AllowThrow();
        Frame(ScreenAt(0.0f));  // Idle -> Diving
        // Rounds to the nearest count, since a quotient that falls just under a whole number would
        // lose a frame if truncated. At 1/144 s this gives 432 frames, at 0.1 s it gives 30.
        const int frames = static_cast<int>(std::lround(3.0f / dt));
        for (int i = 0; i < frames; ++i) Frame(ScreenAt(0.0f), dt);
        // 150 steps of 0.5 m, give or take a step the clock's rounding moves to the next frame
        EXPECT_NEAR(HookPosition().y, -75.0f, 0.51f);
        while (hook->CurrentState() != State::Idle) Released();
    }
}

TEST_F(HookControllerTest, AFrameOfSeveralStepsAfterTheHoldEndsSinksNoFurther) {
    AllowThrow();
    Held(2);
    Released();  // this frame's step still follows the held tick; its tick sees the release
    const float y = HookPosition().y;
    // With 0.02 s steps this frame runs about five of them before its tick. If they repeated the
    // last dive move, the hook would sink by up to 2.5 units more.
    Frame(std::nullopt, 0.1f);
    EXPECT_GE(HookPosition().y, y);
}

TEST_F(HookControllerTest, TheBottomReachedEarlyInALongFrameIsReachedOnce) {
    data->lineLength = 3.0f;  // six steps
    AllowThrow();
    Held();
    // Five steps of 0.5 bring the hook to -2.5, one step short of the end of the line.
    Frame(ScreenAt(0.0f), 0.1f);
    Frame(ScreenAt(0.0f), 0.1f);  // the sixth step is this frame's first; four more follow
    EXPECT_EQ(hook->CurrentState(), State::Bottom);
    EXPECT_EQ(HookPosition().y, -3.0f);
    EXPECT_EQ(LogCount(kBottomLine), 1);
}

// One way to leave the bottom, by waiting there with the pointer down or by letting go, with the
// log line and the number of frames that go with it.
struct BottomCase {
    const char* name;
    bool holdAtBottom;
    const char* line;
    int framesAtBottom;  // 2 s of frame time while held; at once when let go
};

TEST_F(HookControllerTest, TheLineStopsTheHookAtItsEndWhereItWaitsThenReturnsStartThenBottom) {
    const BottomCase cases[] = {
        {"held through the bottom hold", true, kBottomDoneLine, 100},
        {"let go at the bottom", false, kBottomReleaseLine, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run in the same scene, so what the first one recorded must go before the
        // second counts its own lines and calls.
        journal.entries.clear();
        log.Clear();
        data->lineLength = 30.0f;
        AllowThrow();
        Held();
        const int dived = FramesUntil(
            [&] {
                // State and position have to change together: a hook that is at -30 after a frame
                // but still counts as Diving fails here.
                EXPECT_TRUE(hook->CurrentState() == State::Bottom || HookPosition().y > -30.0f)
                    << "diving at the end of the line, y " << HookPosition().y;
                return hook->CurrentState() != State::Diving;
            },
            ScreenAt(0.0f));
        ASSERT_GT(dived, 0);
        EXPECT_EQ(hook->CurrentState(), State::Bottom);
        // Compared exactly, since the hook must rest on the end of the line itself, not a rounding
        // error away from it.
        EXPECT_EQ(HookPosition().y, -30.0f);
        EXPECT_EQ(LogCount(kBottomLine), 1);

        const std::optional<pf::Vec2> pointer = c.holdAtBottom ? std::optional(ScreenAt(0.0f)) : std::nullopt;
        const int waited = FramesUntilState(State::Returning, pointer);
        // The sum of 100 frames of 0.02 s may pass 2 s a frame early or late, hence the tolerance
        // of one. A release is seen by the very next tick, so that count must be exact.
        EXPECT_NEAR(waited, c.framesAtBottom, c.holdAtBottom ? 1 : 0);
        EXPECT_EQ(LogCount(c.line), 1);
        EXPECT_EQ(LogCount("[HookController] StartReturn 开始返回，来自状态=Bottom depth=30.0m"), 1);
        // HookReachedBottom comes after HookStartReturn: by the time it is called, the return has
        // already been announced.
        EXPECT_EQ(journal.entries, (Lines{"HookStartDive", "HookStartReturn", "HookReachedBottom"}));

        // Takes the hook all the way home, so that the next case starts from Idle.
        ASSERT_GT(FramesUntilState(State::Idle, std::nullopt), 0);
        Released();  // the arrival's pending move lands in the next physics step
        EXPECT_EQ(HookPosition(), pf::Vec3(0.0f));
    }
}

TEST_F(HookControllerTest, ANegativeLineLengthHasNoBottom) {
    data->lineLength = -1.0f;
    AllowThrow();
    // The first of the 251 frames only starts the dive, which leaves 250 that sink the hook.
    Held(251);  // 250 dive steps of 0.5
    EXPECT_EQ(hook->CurrentState(), State::Diving);
    EXPECT_FLOAT_EQ(HookPosition().y, -125.0f);
    EXPECT_EQ(LogCount(kBottomLine), 0);
}

TEST_F(HookControllerTest, LettingGoWhileDivingReturnsFromDiving) {
    AllowThrow();
    // Ten of these frames sink the hook to -5.0, and the step in the release frame takes it to
    // -5.5, the depth named in the log line below.
    Held(11);
    Released();  // its physics step still sinks the hook, as the last tick asked for
    EXPECT_EQ(hook->CurrentState(), State::Returning);
    EXPECT_EQ(LogCount(kReleaseLine), 1);
    EXPECT_EQ(LogCount("[HookController] StartReturn 开始返回，来自状态=Diving depth=5.5m"), 1);
    EXPECT_EQ(journal.entries, (Lines{"HookStartDive", "HookStartReturn"}));
}

TEST_F(HookControllerTest, TheDepthIsReportedWheneverItMovedHalfAUnitSinceTheLastReport) {
    int reports = 0;
    data->OnValuesChanged.Subscribe([&] { ++reports; });
    AllowThrow();
    // A hook height set by hand, whether the tick after it notifies, and the depth the controller
    // then gives.
    struct Step {
        float y;
        bool reported;
        float depth;
    };
    // The order matters, because each depth is measured against the last one reported, not the
    // last one seen. 10.5 is only 0.1 deeper than 10.4 but 0.5 away from the reported 10.0, so it
    // is reported. A difference of exactly half a unit is enough, going down or up.
    const Step steps[] = {
        {0.0f, true, 0.0f},      // the first tick reports, from -1
        {-10.0f, true, 10.0f},   {-10.4f, false, 10.4f}, {-10.5f, true, 10.5f},
        {-10.2f, false, 10.2f},  {-10.0f, true, 10.0f},  {3.0f, true, 0.0f},  // above the rod: depth 0
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.y);
        // Moves the object directly while the controller is Idle, so the depth reading is tested
        // without a dive.
        hookObject->GetTransform().SetPosition(pf::Vec3(0.0f, s.y, 0.0f));
        const int before = reports;
        Released();
        EXPECT_EQ(reports - before, s.reported ? 1 : 0);
        // The current depth follows the hook in every row, also in those where no report goes out.
        EXPECT_FLOAT_EQ(hook->CurrentDepth(), s.depth);
    }
}

// The bonuses add up to 5 - 2 = 3. Idle and Bottom have a base of 0 and give 3, Diving gives 25 +
// 3 = 28 and Returning gives 20 + 3 = 23.
TEST_F(HookControllerTest, CurrentSpeedIsTheStatesBasePlusTheBonusesInEveryState) {
    hook->AddExtraSpeedBonus(5.0f);
    hook->AddExtraSpeedBonus(-2.0f);
    data->lineLength = 5.0f;
    std::map<State, float> seen;
    seen[hook->CurrentState()] = hook->CurrentSpeed();
    AllowThrow();
    FramesUntil(
        [&] {
            seen[hook->CurrentState()] = hook->CurrentSpeed();
            return hook->CurrentState() == State::Returning;
        },
        std::nullopt, 1);
    Held();
    seen[hook->CurrentState()] = hook->CurrentSpeed();
    // The pointer stays down, so the hook passes through Bottom and leaves it when the wait runs
    // out, which lets the map collect that state too.
    FramesUntil(
        [&] {
            seen[hook->CurrentState()] = hook->CurrentSpeed();
            return hook->CurrentState() == State::Returning;
        },
        ScreenAt(0.0f));
    seen[hook->CurrentState()] = hook->CurrentSpeed();
    // The arrival empties the bonus lists, so look at the return before it.
    EXPECT_EQ(seen, (std::map<State, float>{
                        {State::Idle, 3.0f}, {State::Diving, 28.0f}, {State::Bottom, 3.0f}, {State::Returning, 23.0f}}));

    // The hook has not arrived yet, so the bonuses still stand. Without hook data the speed is 0
    // all the same, not 3.
    hook->hookData = nullptr;
    EXPECT_EQ(hook->CurrentSpeed(), 0.0f);
    EXPECT_EQ(hook->LineLength(), 0.0f);
}

class HookReturnTest : public HookScene {
protected:
    // Dives a little straight down and lets go; the return is slow.
    void StartSlowReturn() {
        // At 1 unit/s the hook rises 0.02 a frame, so the 5.5 units of depth last some 275 frames.
        // The longest test here watches 60, so the arrival cannot disturb the sideways positions.
        data->returnSpeed = 1.0f;
        AllowThrow();
        Held(11);
        Released();
        // In gtest a fatal assertion needs a function that returns void, and on failure it leaves
        // this helper, not the test that called it.
        ASSERT_EQ(hook->CurrentState(), State::Returning);
        ASSERT_EQ(HookPosition().x, 0.0f);
    }
    // Hook x after each of n frames with the pointer at worldX (none: no pointer).
    std::vector<float> Xs(int n, std::optional<float> worldX) {
        std::vector<float> xs;
        for (int i = 0; i < n; ++i) {
            Frame(worldX ? std::optional(ScreenAt(*worldX)) : std::nullopt);
            xs.push_back(HookPosition().x);
        }
        return xs;
    }
};

TEST_F(HookReturnTest, APointerInsideTheDeadZoneOrNoPointerLeavesTheHooksSidewaysPosition) {
    StartSlowReturn();
    // A pointer 0.4 away is still within horizontalDeadZone. The comparison is exact because even
    // a slight drift would be wrong.
    for (float x : Xs(10, 0.4f)) EXPECT_EQ(x, 0.0f);
    for (float x : Xs(10, std::nullopt)) EXPECT_EQ(x, 0.0f);
}

TEST_F(HookReturnTest, SidewaysTheHookFollowsThePointerNoFasterThanTheSidewaysReturnSpeed) {
    data->horizontalReturnSpeed = 3.0f;
    StartSlowReturn();
    // At 3 units/s the hook moves at most 0.06 a frame, or 1.8 in 30 frames. It cannot reach the
    // pointer at 2.0, so the limit applies during the whole run.
    std::vector<float> xs = Xs(30, 2.0f);
    float previous = 0.0f;
    for (float x : xs) {
        EXPECT_GE(x, previous);
        // The factor 1.001 leaves room for float rounding only.
        EXPECT_LE(x - previous, 3.0f * kFrame * 1.001f);
        previous = x;
    }
    EXPECT_GT(xs.back(), 1.0f);
}

TEST_F(HookReturnTest, ThePointerBeyondTheScreenEdgeLeadsTheHookOnlyToTheEdge) {
    // Allows 2 units a frame, so the hook has time to reach the edge and it is the clamp, not the
    // speed limit, that holds it there.
    data->horizontalReturnSpeed = 100.0f;
    StartSlowReturn();
    for (float x : Xs(60, 10.0f)) EXPECT_LE(x, kHalfWidth + 1e-4f);
    // It settles once the clamped target is within the dead zone.
    EXPECT_GT(HookPosition().x, kHalfWidth - hook->horizontalDeadZone);
}

TEST_F(HookControllerTest, DivingThePointerBeyondTheScreenEdgeLeadsTheHookOnlyToTheEdge) {
    AllowThrow();
    for (int i = 0; i < 60; ++i) {
        Held(1, -10.0f);
        EXPECT_GE(HookPosition().x, -kHalfWidth - 1e-4f);
    }
    // The dive steers to the edge itself, to within 0.001, whereas on the return the hook may stop
    // a dead zone's width short of it.
    EXPECT_NEAR(HookPosition().x, -kHalfWidth, 1e-3f);
}

TEST_F(HookControllerTest, TheReturnEndsExactlyWhereTheRodTipWasWhenItBeganAndNeverRisesAbove) {
    // A step now covers 0.14, which does not divide the 19.5 units of this dive evenly. The last
    // step has to be cut short, or the hook would pass y = 0.
    data->returnSpeed = 7.0f;
    AllowThrow();
    Held(40, 1.5f);  // sinks and drifts towards x = 1.5
    ASSERT_GT(HookPosition().x, 1.0f);
    hook->TriggerReturn();
    rod->GetTransform().SetPosition(pf::Vec3(-1.0f, 5.0f, 0.0f));  // the rod moves on; the return does not
    const int frames = FramesUntil(
        [&] {
            // The limit stays at 0 although the rod is now at y = 5, since the target was fixed
            // when the return began.
            EXPECT_LE(HookPosition().y, 0.0f);
            return hook->CurrentState() == State::Idle;
        },
        ScreenAt(1.5f));
    ASSERT_GT(frames, 0);
    Released();
    EXPECT_EQ(HookPosition(), pf::Vec3(0.0f));
    EXPECT_EQ(LogCount(kArrivalLine), 1);
    // The surface call comes before the top call. There is no HookReachedBottom, as this dive was
    // ended on the way down.
    EXPECT_EQ(journal.entries, (Lines{"HookStartDive", "HookStartReturn", "HookReachSurface", "HookReachedTop"}));
}

TEST_F(HookControllerTest, WithoutAMainCameraTheHookDoesNotSinkButStillReturns) {
    engine.DestroyNow(engine.FindRoot("Camera"));
    AllowThrow();
    // The hold still changes the state without a camera; only the motion of the dive is missing.
    Held(10);
    EXPECT_EQ(hook->CurrentState(), State::Diving);
    EXPECT_EQ(HookPosition().y, 0.0f);

    // The hook has not sunk, so it is placed below and beside the rod by hand to give the return a
    // way to go in both directions.
    hookObject->GetTransform().SetPosition(pf::Vec3(0.5f, -2.0f, 0.0f));
    Released();
    ASSERT_GT(FramesUntilState(State::Idle, ScreenAt(2.0f)), 0);
    Released();
    EXPECT_EQ(HookPosition(), pf::Vec3(0.0f));
}

// A reference to take away from the controller and the way to put it back, so that one scene can
// serve all cases.
struct MissingCase {
    const char* name;
    std::function<void(HookController&)> drop;
    std::function<void(HookController&)> restore;
};

TEST_F(HookControllerTest, WithoutTheRodOrTheHookDataTheHookNeverMoves) {
    const MissingCase cases[] = {
        {"no rod", [](HookController& h) { h.rodPoint = nullptr; },
         [this](HookController& h) { h.rodPoint = rod; }},
        {"no hook data", [](HookController& h) { h.hookData = nullptr; },
         [this](HookController& h) { h.hookData = data; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Dropped before the permission is given, so the controller has to cope with the gap at
        // that moment as well as during the hold.
        c.drop(*hook);
        AllowThrow();
        Held(5);
        EXPECT_EQ(hook->CurrentState(), State::Idle);
        EXPECT_EQ(HookPosition(), pf::Vec3(0.0f));
        EXPECT_EQ(LogCount(kMouseLine), 0);  // the hold is not even read
        // Without this the next case would run with both references missing and could not tell
        // which one stopped the hook.
        c.restore(*hook);
    }
}

TEST_F(HookControllerTest, AManagerGoneMidRoundIsSkippedAndTheHookStillComesBack) {
    AllowThrow();
    Held(6);
    // From here on gm points to a destroyed object and must not be used again.
    engine.DestroyNow(&gm->Owner());
    ASSERT_EQ(GameManager::Instance(), nullptr);
    Released();
    ASSERT_GT(FramesUntilState(State::Idle, std::nullopt), 0);
    Released();
    EXPECT_EQ(HookPosition(), pf::Vec3(0.0f));
    EXPECT_EQ(LogCount(kArrivalLine), 1);
    // The calls for the return and the arrival went to the manager, so they are absent, while the
    // arrival above is still logged.
    EXPECT_EQ(journal.entries, Lines{"HookStartDive"});
}

TEST_F(HookControllerTest, AfterArrivalHoldingDoesNothingUntilTheNextThrowPermission) {
    Held(5);  // a new controller waits for its first permission too
    EXPECT_EQ(hook->CurrentState(), State::Idle);
    EXPECT_EQ(LogCount(kDiveLine), 0);
    AllowThrow();
    Held(6);
    Released();
    ASSERT_GT(FramesUntilState(State::Idle, std::nullopt), 0);
    Released();
    log.Clear();
    Held(30);
    EXPECT_EQ(hook->CurrentState(), State::Idle);
    EXPECT_EQ(HookPosition().y, 0.0f);
    // Not even the mouse line appears: without permission the controller does not read the hold at
    // all.
    EXPECT_EQ(log.Messages(), Lines{});

    AllowThrow();
    Held();
    EXPECT_EQ(hook->CurrentState(), State::Diving);
    EXPECT_EQ(LogCount(kThrowLine), 1);
    EXPECT_EQ(LogCount("[HookController] 重设鱼钩位置: rodPoint=(0.00, 0.00, 0.00) -> hookPoint=(0.00, 0.00, 0.00)"),
              1);
}

TEST_F(HookControllerTest, ThrowPermissionPutsTheHookBackAtTheRodTipAtOnce) {
    AllowThrow();
    Held(11);
    rod->GetTransform().SetPosition(pf::Vec3(1.0f, 2.0f, 0.0f));
    // This permission comes in the middle of a dive. It ends the dive and moves the hook, with no
    // return in between.
    AllowThrow();
    EXPECT_EQ(hook->CurrentState(), State::Idle);
    EXPECT_EQ(HookPosition(), pf::Vec3(1.0f, 2.0f, 0.0f));
    // The line gives both positions as they were before the move: the rod at its new place and the
    // hook still 5 units down after ten steps.
    EXPECT_EQ(LogCount("[HookController] 重设鱼钩位置: rodPoint=(1.00, 2.00, 0.00) -> hookPoint=(0.00, -5.00, 0.00)"),
              1);
}

TEST_F(HookControllerTest, TriggerReturnActsOnlyWhileDivingOrAtTheBottom) {
    AllowThrow();
    hook->TriggerReturn();  // idle
    EXPECT_EQ(hook->CurrentState(), State::Idle);
    Held(3);
    hook->TriggerReturn();
    EXPECT_EQ(hook->CurrentState(), State::Returning);
    // Empties both records, so that whatever the second call left behind would stand alone.
    log.Clear();
    journal.entries.clear();
    hook->TriggerReturn();  // returning already: no log, no calls
    EXPECT_EQ(log.Messages(), Lines{});
    EXPECT_EQ(journal.entries, Lines{});
}

// --- touches ---

class HookTouchTest : public HookScene {
protected:
    // Runs one frame with the touch events that feed adds. BeginFrame has to come first, because
    // it opens the new input frame that the events belong to. A finger that is down but gets no
    // event then reads as Stationary.
    void TouchFrame(const std::function<void(pf::PointerInput&)>& feed) {
        pf::PointerInput& input = pf::Input();
        input.BeginFrame();
        feed(input);
        engine.Frame(kFrame);
    }
};

TEST_F(HookTouchTest, LiveTouchesHoldAndTheirPhaseIsLogged) {
    log.Clear();
    AllowThrow();
    // The finger's id is 7, but the log lines below say touchIndex=0: they name the touch's place
    // in the list, not its id.
    TouchFrame([](pf::PointerInput& in) { in.TouchDown(7, ScreenAt(0.0f)); });
    TouchFrame([](pf::PointerInput& in) { in.TouchMove(7, ScreenAt(0.1f)); });
    TouchFrame([](pf::PointerInput&) {});
    EXPECT_EQ(hook->CurrentState(), State::Diving);
    // The touch is logged before the dive it starts, and again in each later frame, with the phase
    // it has then.
    EXPECT_EQ(log.Messages(), (Lines{kThrowLine,
                                     "[HookController] 重设鱼钩位置: rodPoint=(0.00, 0.00, 0.00) -> hookPoint=(0.00, 0.00, 0.00)",
                                     "[HookController] 检测到触摸输入 touchIndex=0 phase=Began", kDiveLine,
                                     "[HookController] 检测到触摸输入 touchIndex=0 phase=Moved",
                                     "[HookController] 检测到触摸输入 touchIndex=0 phase=Stationary"}));
}

TEST_F(HookTouchTest, EndedAndCancelledTouchesAreNoHold) {
    const std::function<void(pf::PointerInput&)> endings[] = {
        [](pf::PointerInput& in) { in.TouchUp(1); },
        [](pf::PointerInput& in) { in.TouchCancel(1); },
    };
    for (const auto& end : endings) {
        // The permission also puts the hook that the case before left in Returning back to Idle.
        AllowThrow();
        TouchFrame([](pf::PointerInput& in) { in.TouchDown(1, ScreenAt(0.0f)); });
        ASSERT_EQ(hook->CurrentState(), State::Diving);
        log.Clear();
        TouchFrame(end);
        EXPECT_EQ(hook->CurrentState(), State::Returning);
        EXPECT_EQ(LogCount(kReleaseLine), 1);
        // A touch is still listed in the frame in which it ends. This empty frame lets it go
        // before the next case puts finger 1 down again.
        TouchFrame([](pf::PointerInput&) {});
    }
}

TEST_F(HookTouchTest, TheFirstLiveTouchHoldsWhenAnEarlierOneHasEnded) {
    AllowThrow();
    TouchFrame([](pf::PointerInput& in) {
        in.TouchDown(1, ScreenAt(-2.0f));
        in.TouchDown(2, ScreenAt(2.0f));
    });
    log.Clear();
    TouchFrame([](pf::PointerInput& in) { in.TouchUp(1); });
    EXPECT_EQ(hook->CurrentState(), State::Diving);
    // The ended touch still takes up index 0 in this frame, so the live one is found at index 1.
    EXPECT_EQ(log.Messages(), Lines{"[HookController] 检测到触摸输入 touchIndex=1 phase=Stationary"});
    // That frame's dive step still steered by touch 0, the one that ended: to the left.
    EXPECT_LT(HookPosition().x, 0.0f);
}

TEST_F(HookControllerTest, TheHoldButtonComesFromTheHookData) {
    data->holdButton = 1;
    AllowThrow();
    Held();  // button 0
    EXPECT_EQ(hook->CurrentState(), State::Idle);
    // Held presses button 0, so a frame with button 1 is put together by hand: open the input
    // frame, press, then run the engine.
    pf::Input().BeginFrame();
    pf::Input().SetMouseButton(1, true);
    engine.Frame(kFrame);
    EXPECT_EQ(hook->CurrentState(), State::Diving);
    EXPECT_EQ(LogCount("[HookController] 检测到鼠标按键 1 按住"), 1);
}

// --- set-up, enabling and the manager ---

TEST(HookControllerSetUp, TheHookAndRodDefaultToItsOwnObjectAndParentAndGetATriggerAndAKinematicBody) {
    pf::Engine engine;
    pf::SceneObject* rod = engine.CreateObject("Rod");
    pf::SceneObject* hookObject = engine.CreateObject("Hook", &rod->GetTransform());
    // No frame runs in this test, so the defaults and the added components must be in place when
    // AddBehaviour returns.
    auto* hook = hookObject->AddBehaviour<HookController>();
    EXPECT_EQ(hook->HookPoint(), &hookObject->GetTransform());
    EXPECT_EQ(hook->RodPoint(), &rod->GetTransform());
    auto* box = hookObject->GetBehaviour<pf::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    auto* body = hookObject->GetBehaviour<pf::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetBodyType(), pf::BodyType::Kinematic);
    EXPECT_EQ(body->gravityScale, 0.0f);
    EXPECT_TRUE(body->continuousCollision);
}

TEST(HookControllerSetUp, AnExistingBoxAndBodyAreKeptAsTheyAre) {
    pf::Engine engine;
    pf::SceneObject* hookObject = engine.CreateObject("Hook");
    // Box and body have to be there before the controller is added, since it looks for them during
    // its set-up and adds only what it does not find.
    auto* box = hookObject->AddBehaviour<pf::BoxCollider>();
    auto* body = hookObject->AddBehaviour<pf::RigidBody>();
    auto* hook = hookObject->AddBehaviour<HookController>();
    EXPECT_EQ(hook->RodPoint(), nullptr);
    EXPECT_EQ(hookObject->GetBehaviours<pf::BoxCollider>().size(), 1u);
    EXPECT_FALSE(box->isTrigger);
    EXPECT_EQ(hookObject->GetBehaviours<pf::RigidBody>().size(), 1u);
    EXPECT_EQ(body->GetBodyType(), pf::BodyType::Dynamic);
    EXPECT_EQ(body->gravityScale, 1.0f);
}

TEST(HookControllerSetUp, WithoutAManagerWhenEnabledThrowingIsNeverAllowed) {
    pf::LogCapture log;
    pf::Engine engine;
    // The hook is enabled before the manager exists. It looks for one only when it is enabled, so
    // the permission raised below finds no listener.
    auto* hook = engine.CreateObject("Hook")->AddBehaviour<HookController>();
    auto* gm = engine.CreateObject("GameManager")->AddBehaviour<GameManager>();
    pf::OwnerStandIn<GameManager>::Raise(gm->CanThrowHook);
    EXPECT_EQ(log.Messages(), Lines{"[HookController] OnEnable 已启用，GameManager.Instance null"});

    // Switching it off and on runs OnEnable again, which now finds the manager and subscribes.
    hook->SetEnabled(false);
    hook->SetEnabled(true);
    pf::OwnerStandIn<GameManager>::Raise(gm->CanThrowHook);
    EXPECT_EQ(log.Messages(), (Lines{"[HookController] OnEnable 已启用，GameManager.Instance null",
                                     "[HookController] OnDisable 已禁用",
                                     "[HookController] OnEnable 已启用，GameManager.Instance 存在", kThrowLine}));
}

TEST_F(HookControllerTest, DisabledTheControllerNoLongerHearsThrowPermissionOrSpeedChanges) {
    int speedNotices = 0;
    gm->HookCurrentSpeedChanged.Subscribe([&] { ++speedNotices; });
    // Shows first that a speed change in the data reaches the manager through the controller. Only
    // then does the silence after disabling mean anything.
    data->SetDiveSpeed(30.0f);
    EXPECT_EQ(speedNotices, 1);
    hook->SetEnabled(false);
    // Drops the line logged on disabling, so that the empty log below covers only what came
    // afterwards.
    log.Clear();
    data->SetDiveSpeed(35.0f);
    AllowThrow();
    EXPECT_EQ(speedNotices, 1);
    EXPECT_EQ(log.Messages(), Lines{});
}

// The round's start button tapped twice: the second press comes a tenth of a second after the hook
// may be thrown, and a finger still down from the tap is there at once. Neither is a dive; a press
// after the grace is.
TEST_F(HookControllerTest, APressThatBeganBeforeTheRoundWasReadyIsNoDiveUntilLetGo) {
    // In the tests above a hold right after the permission dives at once; with this grace it must
    // not.
    hook->readyGraceSeconds = 0.3f;
    Held(2);  // down before the permission
    AllowThrow();
    // 30 frames are 0.6 s, twice the grace. Waiting it out is not enough, because the press itself
    // began too early.
    Held(30);  // held on through the grace and beyond
    EXPECT_EQ(hook->CurrentState(), State::Idle);
    Released();
    EXPECT_EQ(LogCount(kDiveLine), 0);

    // A new permission starts the grace afresh: the first one is over 0.6 s old by now, yet the
    // presses below are still refused.
    AllowThrow();
    Released(6);
    Held(3);  // the double tap's second press, 0.1 s after the permission
    Released(2);
    // Begins about 0.22 s after the permission and lasts until about 0.82 s. What counts is when
    // the press began, not how long it goes on.
    Held(30);  // pressed again before the grace is over: still too early
    EXPECT_EQ(hook->CurrentState(), State::Idle);
    EXPECT_EQ(journal.entries, Lines{});

    Released();
    Held();
    EXPECT_EQ(hook->CurrentState(), State::Diving) << "a press begun after the grace dives";
    EXPECT_EQ(journal.entries, Lines{"HookStartDive"});
}

}  // namespace
}  // namespace deepline
