/*
 * Drives tweens on a fish's transform, or on a plain float, through engine frames and checks both
 * the values they write and how they end. Each test builds a tween through Tweens(), advances time
 * with Run or single frames, and then reads the target, the handle and any completion callback.
 * Between them the tests separate finishing, being killed in place, being killed with completion
 * and losing the target object.
 */
#include <gtest/gtest.h>

#include "tests/frame_step.h"

#include "platform/tween/tween.h"

namespace pf {
namespace {


class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    SceneObject* fish = engine.CreateObject("fish");
    Transform& t = fish->GetTransform();

    void Run(float seconds) {
        for (float s = 0; s < seconds; s += kFrame) engine.Frame(kFrame);
    }
};

TEST_F(TweenTest, MoveRetargetedEveryStepEndsAtTheLastTarget) {
    // Auto-kill is off because the handle is used again after the tween has completed, when a
    // finished tween would otherwise be gone.
    TweenHandle follow = Tweens().MoveTo(t, {1, 0, 0}, 0.08f).SetEase(Ease::OutQuad).SetAutoKill(false);
    for (int i = 1; i <= 30; ++i) {
        // Passing true restarts from the current position instead of the original start. The last
        // pass, i = 30, sets the target to x = 1 + 3 = 4 and y = -6.
        follow.ChangeEndValue(Vec3(1.0f + 0.1f * static_cast<float>(i), -0.2f * static_cast<float>(i), 0), true);
        engine.Frame(kFrame);
    }
    // Each restart runs on from where the fish is, so it trails the moving target only a little.
    EXPECT_GT(t.Position().x, 3.7f);
    Run(0.2f);
    EXPECT_NEAR(t.Position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(t.Position().y, -6.0f, 1e-5f);
    EXPECT_TRUE(follow.IsActive()) << "auto-kill off: a completed tween stays to be retargeted";
    follow.ChangeEndValue(Vec3(0, 0, 0), true);
    Run(0.1f);
    EXPECT_NEAR(t.Position().x, 0.0f, 1e-5f);
}

TEST_F(TweenTest, OutBackOvershootsThenSettlesOnTheEnd) {
    t.SetLocalScale(Vec3(1));
    bool completed = false;
    TweenHandle grow = Tweens().ScaleTo(t, Vec3(2), 0.3f).SetEase(Ease::OutBack).OnComplete([&] { completed = true; });
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
        engine.Frame(kFrame);
        // Sampled after each frame because the overshoot exists only in mid-tween; the final scale
        // is exactly 2 again.
        largest = std::max(largest, t.LocalScale().x);
    }
    EXPECT_GT(largest, 2.05f);
    EXPECT_EQ(t.LocalScale(), Vec3(2));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(grow.IsActive()) << "auto-kill on by default";
}

TEST_F(TweenTest, KilledTweenLeavesItsTargetWhereItWas) {
    bool completed = false;
    TweenHandle move = Tweens().MoveTo(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Run(0.5f);
    const Vec3 halfway = t.Position();
    // Linear motion over 10 units in one second is near 5 by now; the bound of 4 leaves room for
    // frame steps.
    EXPECT_GT(halfway.x, 4.0f);
    move.Kill();
    Run(1.0f);
    EXPECT_EQ(t.Position(), halfway);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillTweensOfTargetKillsOnlyThatTarget) {
    int module = 0;
    SceneObject* other = engine.CreateObject("other");
    // SetTarget replaces the default target, the transform, with the address of module, so both
    // tweens can be killed as one group.
    Tweens().ScaleTo(t, Vec3(3), 1.0f).SetTarget(&module);
    Tweens().MoveTo(t, Vec3(3), 1.0f).SetTarget(&module);
    TweenHandle kept = Tweens().ScaleTo(other->GetTransform(), Vec3(3), 1.0f);
    EXPECT_EQ(Tweens().KillTweensOf(&module), 2);
    Run(0.2f);
    // The kill came before any frame ran, so the scale never left its starting value.
    EXPECT_EQ(t.LocalScale(), Vec3(1));
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(Tweens().KillTweensOf(&other->GetTransform()), 1) << "a transform tween's default target";
}

TEST_F(TweenTest, TweenOfADestroyedObjectEndsQuietly) {
    bool completed = false;
    TweenHandle move = Tweens().MoveTo(t, {1, 0, 0}, 0.1f).OnComplete([&] { completed = true; });
    // From here on t refers to a destroyed transform and must not be used; the test reads only the
    // handle and the flag. The 0.3 seconds that follow outlast the 0.1 second tween, so a
    // surviving one would have completed.
    engine.DestroyNow(fish);
    Run(0.3f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, NewestFadeOnOneValueGoverns) {
    float alpha = 1.0f;
    auto get = [&] { return alpha; };
    auto set = [&](float a) { alpha = a; };
    Tweens().FadeTo(get, set, 0.0f, 0.5f, fish).SetEase(Ease::Linear);
    Run(0.2f);
    // Starts while the first fade still has about 0.3 seconds left, with both using the same
    // setter. The next 0.6 seconds outlast both.
    Tweens().FadeTo(get, set, 1.0f, 0.5f, fish).SetEase(Ease::Linear);
    Run(0.6f);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
}

TEST_F(TweenTest, RealTimeTweenRunsWhilePausedAndScaledOneWaits) {
    SceneObject* other = engine.CreateObject("other");
    Tweens().MoveTo(t, {1, 0, 0}, 0.2f).SetUpdateRealTime(true);
    Tweens().MoveTo(other->GetTransform(), {1, 0, 0}, 0.2f);
    engine.Clock().timeScale = 0.0f;
    Run(0.5f);
    EXPECT_EQ(t.Position(), Vec3(1, 0, 0));
    EXPECT_EQ(other->GetTransform().Position(), Vec3(0, 0, 0));
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    int completions = 0;
    TweenHandle move = Tweens().MoveTo(t, {2, 0, 0}, 1.0f).SetSnapping(true).OnComplete([&] { ++completions; });
    // No frame runs in this test: the end position and the completion callback must both come from
    // within Kill itself.
    move.Kill(true);
    EXPECT_EQ(t.Position(), Vec3(2, 0, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.IsActive());
}

}  // namespace
}  // namespace pf
