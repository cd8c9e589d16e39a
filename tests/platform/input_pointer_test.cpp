/*
 * Checks how raw touch and mouse events become the state that is polled each frame. The tests feed
 * events by hand into the pointer state behind Input(), and BeginFrame marks where one frame's
 * phases and button edges give way to the next. What is read therefore depends on which side of
 * that call an event falls.
 */
#include <gtest/gtest.h>

#include "platform/input/pointer_input.h"

namespace pf {
namespace {

class PointerInputTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are initialised in declaration order, so the engine already exists when Input() is
    // called. Keep the two in this order.
    PointerInput& input = Input();

    // What touch 0 reads as after each frame's events.
    std::string Phase0() const {
        // The count is checked first because GetTouch answers an index out of range with a
        // placeholder, whose phase would hide that no touch is left.
        return input.TouchCount() == 0 ? "none" : std::string(TouchPhaseName(input.GetTouch(0).phase));
    }
};

TEST_F(PointerInputTest, TouchPhasesOverDownMoveUpShowEndedForOneFrame) {
    std::vector<std::string> seen;
    const std::vector<std::function<void()>> frames = {
        [&] { input.TouchDown(7, {100, 200}); },
        [&] {},
        [&] { input.TouchMove(7, {110, 200}); },
        [&] { input.TouchMove(7, {110, 200}); },  // same place: not a move
        [&] { input.TouchUp(7); },
        [&] {},
    };
    for (const auto& events : frames) {
        // BeginFrame has to come before the events: it ages what the last frame left. The touch
        // lifted in the fifth frame reads Ended there and is dropped by the sixth call.
        input.BeginFrame();
        events();
        engine.Frame(1.0f / 60.0f);
        seen.push_back(Phase0());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Began", "Stationary", "Moved", "Stationary", "Ended", "none"}));
}

TEST_F(PointerInputTest, TouchesKeepTheirOrderAndPositions) {
    input.BeginFrame();
    input.TouchDown(3, {1, 2});
    input.TouchDown(1, {5, 6});
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(1).position, Vec2(5, 6));
    input.BeginFrame();
    input.TouchCancel(3);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Cancelled);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1) << "the cancelled touch is gone, the other moves up";
    EXPECT_EQ(input.GetTouch(5).fingerId, -1) << "an index out of range reads as no touch";
    // Fingers are still found by id once the touches before them are gone.
    input.TouchMove(1, {7, 8});
    // Finger 3 comes back as a new touch at the end of the list, not in its old first place.
    input.TouchDown(3, {9, 9});
    EXPECT_EQ(input.GetTouch(0).position, Vec2(7, 8));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(1).fingerId, 3);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(PointerInputTest, ATapWithinOneFrameIsSeenOverTwoFrames) {
    input.BeginFrame();
    input.TouchDown(0, {10, 10});
    // Down and up arrive in the same frame, so the release is held back until the next BeginFrame;
    // otherwise a quick tap would never read as pressed.
    input.TouchUp(0);
    input.SetMouseButton(0, true);
    input.SetMouseButton(0, false);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST_F(PointerInputTest, MouseButtonsHoldUntilReleased) {
    EXPECT_TRUE(input.MousePresent());
    input.BeginFrame();
    input.SetMouseButton(1, true);
    input.SetMousePosition({30, 40});
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButton(-1));
    EXPECT_FALSE(input.GetMouseButton(PointerInput::kMouseButtons));
    EXPECT_EQ(input.MousePosition(), Vec2(30, 40));
    // The press is from an earlier frame, so this release shows at once, with no BeginFrame in
    // between.
    input.SetMouseButton(1, false);
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_TRUE(input.GetMouseButtonUp(1));
}

}  // namespace
}  // namespace pf
