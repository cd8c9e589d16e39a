/*
 * Feeds pointer events to the UI system and checks which controls react. Most tests call
 * HandlePointer directly, often through Tap, with callbacks appending names to a shared list whose
 * content and order are then compared. One test goes through PointerInput and whole engine frames
 * instead, and the last uses a bare slider with no engine at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/pointer_input.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "ui_test_support.h"

namespace pf {
namespace {

using namespace uitest;

class UiClickTest : public ::testing::Test {
protected:
    // Sends a full press: down at one point, a held move to the other, then the ending phase
    // there. Different points model a drag, and passing Cancel as the end models an interrupted
    // touch.
    void Tap(int pointer, Vec2 down, Vec2 up, UiPointerPhase end = UiPointerPhase::Up) {
        ui.HandlePointer(pointer, UiPointerPhase::Down, down);
        ui.HandlePointer(pointer, UiPointerPhase::Held, up);
        ui.HandlePointer(pointer, end, up);
    }
    // Subscribes a callback that records `what` when the button is clicked.
    void Record(Button* b, std::string what) {
        b->onClick.Subscribe([this, what] { calls.push_back(what); });
    }

    Engine engine;
    // Members are initialised in declaration order: the canvas needs the engine, and the buttons
    // need both. Keep this order when adding fields.
    SceneObject* canvas = MakeCanvas(engine);
    UiSystem& ui = engine.System<UiSystem>();
    Button* left = MakeButton(engine, "Left", canvas, {200, 640});
    Button* right = MakeButton(engine, "Right", canvas, {520, 640});
    std::vector<std::string> calls;
};

TEST_F(UiClickTest, PressAndReleaseOnTheSameButtonCallsEachCallbackOnce) {
    Record(left, "a");
    Record(left, "b");
    Record(right, "right");
    // The release is 10 units away from the press but still on the button, so a small drift does
    // not spoil the click.
    Tap(UiSystem::kMousePointer, {200, 640}, {210, 650});
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), calls);
}

TEST_F(UiClickTest, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
    Record(left, "left");
    Record(right, "right");
    Tap(UiSystem::kMousePointer, {200, 640}, {520, 640});
    // The same drag in the opposite direction, with another pointer id.
    Tap(3, {520, 640}, {200, 640});
    Tap(UiSystem::kMousePointer, {200, 640}, {360, 1000});  // released over nothing
    EXPECT_TRUE(calls.empty());
}

TEST_F(UiClickTest, CancelledTouchesAndNonInteractableButtonsDoNotClick) {
    Record(left, "left");
    Tap(0, {200, 640}, {200, 640}, UiPointerPhase::Cancel);
    left->interactable = false;
    Tap(0, {200, 640}, {200, 640});
    EXPECT_TRUE(calls.empty());
    // The final tap shows that neither the cancelled press nor the refused one left the button
    // stuck.
    left->interactable = true;
    Tap(0, {200, 640}, {200, 640});
    EXPECT_EQ(1u, calls.size());
}

TEST_F(UiClickTest, TwoPointersPressingAtOnceEachMakeTheirOwnClick) {
    Record(left, "left");
    Record(right, "right");
    ui.HandlePointer(0, UiPointerPhase::Down, {200, 640});
    ui.HandlePointer(1, UiPointerPhase::Down, {520, 640});
    ui.HandlePointer(0, UiPointerPhase::Up, {200, 640});
    // Pointer 1 pressed the right button, so releasing over the left one must not click either. A
    // single shared press state would mix up the two pointers.
    ui.HandlePointer(1, UiPointerPhase::Up, {200, 640});  // ends over the other button
    EXPECT_EQ((std::vector<std::string>{"left"}), calls);
}

TEST_F(UiClickTest, RemovingOneListenerByItsTokenKeepsTheOthers) {
    // Subscribes directly because Record drops the token that Unsubscribe needs.
    const EventToken first = left->onClick.Subscribe([this] { calls.push_back("first"); });
    Record(left, "second");
    left->onClick.Unsubscribe(first);
    Tap(0, {200, 640}, {200, 640});
    // After Clear the second tap adds nothing, which is why "second" is expected once and not
    // twice.
    left->onClick.Clear();
    Tap(0, {200, 640}, {200, 640});
    EXPECT_EQ((std::vector<std::string>{"second"}), calls);
}

TEST_F(UiClickTest, PointerUpGoesToTheObjectPressedWhereverThePointerIsReleased) {
    auto* trigger = left->Owner().AddBehaviour<PointerTrigger>();
    trigger->AddEntry(PointerTriggerKind::PointerDown).callback.Subscribe([this] { calls.push_back("down"); });
    trigger->AddEntry(PointerTriggerKind::PointerUp).callback.Subscribe([this] { calls.push_back("up"); });
    Record(left, "click");

    ui.HandlePointer(0, UiPointerPhase::Down, {200, 640});
    EXPECT_TRUE(left->IsPressed());
    // This point is off the button, so no click follows, yet the trigger on the pressed object
    // still gets its up event.
    ui.HandlePointer(0, UiPointerPhase::Up, {700, 100});
    EXPECT_FALSE(left->IsPressed());
    EXPECT_EQ((std::vector<std::string>{"down", "up"}), calls);
}

TEST_F(UiClickTest, AToggleFlipsOnClickAndReportsTheNewState) {
    SceneObject* o = MakeRect(engine, "Sound", canvas, {360, 200}, {80, 80});
    auto* toggle = o->AddBehaviour<Toggle>();
    std::vector<bool> states;
    toggle->onValueChanged.Subscribe([&](bool on) { states.push_back(on); });
    Tap(0, {360, 200}, {360, 200});
    Tap(0, {360, 200}, {360, 200});
    // Changes the state without raising the event, so the recorded list keeps only the two taps,
    // on and then off.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ((std::vector<bool>{true, false}), states);
    EXPECT_TRUE(toggle->isOn);
}

TEST_F(UiClickTest, ASliderFollowsThePointerWhileHeld) {
    SceneObject* o = MakeRect(engine, "Volume", canvas, {360, 1000}, {400, 40});
    auto* slider = o->AddBehaviour<Slider>();
    slider->maxValue = 10.0f;
    // The slider is 400 wide around x = 360. At x = 260 the pointer is 100 of 400 along, and a
    // quarter of the maximum 10 gives 2.5.
    ui.HandlePointer(0, UiPointerPhase::Down, {260, 1000});  // a quarter along 160..560
    EXPECT_FLOAT_EQ(2.5f, slider->value);
    // The press began on the slider, so it keeps following the pointer outside its rectangle; x =
    // 700 lies past the end at 560 and clamps to 10.
    ui.HandlePointer(0, UiPointerPhase::Held, {700, 900});  // past the end, off the slider
    EXPECT_FLOAT_EQ(10.0f, slider->value);
    ui.HandlePointer(0, UiPointerPhase::Up, {700, 900});
}

TEST_F(UiClickTest, MouseAndTouchInputMakeClicksThroughTheFrame) {
    Record(left, "mouse");
    Record(right, "touch");
    PointerInput& input = engine.System<PointerInput>();
    // Events are fed between BeginFrame and the engine frame, so each call stands for one frame of
    // input.
    auto frame = [&](auto feed) {
        input.BeginFrame();
        feed();
        engine.Frame(1.0f / 60.0f);
    };
    frame([&] { input.SetMousePosition({200, 640}), input.SetMouseButton(0, true); });
    frame([&] { input.SetMousePosition({210, 630}); });
    EXPECT_TRUE(calls.empty());  // held, not yet released
    frame([&] { input.SetMouseButton(0, false); });
    frame([&] { input.TouchDown(7, {520, 640}); });
    // TouchUp carries no position, so the release counts where the touch was last reported. Touch
    // 7 is still on its button, while touch 8 below has moved to the other one first.
    frame([&] { input.TouchUp(7); });
    frame([&] { input.TouchDown(8, {520, 640}); });
    frame([&] { input.TouchMove(8, {200, 640}); });
    frame([&] { input.TouchUp(8); });  // ended over the other button
    EXPECT_EQ((std::vector<std::string>{"mouse", "touch"}), calls);
}

TEST(UiSlider, SettersClampToTheRangeAndNotifyOnlyOnChange) {
    Slider slider;
    std::vector<float> seen;
    slider.onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    slider.SetMaxValue(105.0f);
    slider.SetValue(37.4f);
    // Setting the same value again raises no event, so 37.4 appears once in the list.
    slider.SetValue(37.4f);
    // Clamped to the maximum, so the event reports 105 and not the requested 200.
    slider.SetValue(200.0f);
    slider.SetMaxValue(50.0f);  // the value moves down with the range
    EXPECT_EQ((std::vector<float>{37.4f, 105.0f, 50.0f}), seen);
    EXPECT_FLOAT_EQ(1.0f, slider.NormalizedValue());
}

}  // namespace
}  // namespace pf
