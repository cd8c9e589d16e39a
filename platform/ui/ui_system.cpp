/*
 * Turns mouse and touch input into presses, slider moves, scroll drags and clicks, and registers
 * the UI drawing pass. PointerDispatch feeds HandlePointer, which keeps one Press per pointer id:
 * Begin creates it from a hit test, Hold updates it, and End removes it and may click. A press
 * refers to scene objects through handles, because callbacks can destroy them while the pointer is
 * down.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/input/pointer_input.h"
#include "platform/core/serialize.h"
#include "platform/render/draw_list.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/layout_rect.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/visibility_group.h"

namespace pf {

namespace {

// The object a pointer-down on `hit` goes to.
SceneObject* DownTarget(SceneObject* hit) { return FindHandlerObject<PointerTrigger, Selectable>(hit); }

void FireTrigger(SceneObject* target, PointerTriggerKind kind) {
    if (!target) return;
    auto* trigger = target->GetBehaviour<PointerTrigger>();
    // Checked afresh for each event, so a trigger disabled during a press gets no pointer-up.
    if (trigger && trigger->IsActiveAndEnabled() && ResolveGroups(*target).interactable) trigger->Fire(kind);
}

bool ClickableNow(SceneObject& target) {
    const auto* button = target.GetBehaviour<Button>();
    const auto* toggle = target.GetBehaviour<Toggle>();
    return (button && button->IsInteractable()) || (toggle && toggle->IsInteractable());
}

void Click(SceneObject& target) {
    const Handle<SceneObject> alive(&target);
    if (auto* button = target.GetBehaviour<Button>()) button->Click();
    // The button's callbacks may have destroyed the object, so the handle is tested before target
    // is used again.
    if (!alive) return;
    if (auto* toggle = target.GetBehaviour<Toggle>(); toggle && toggle->IsInteractable()) toggle->SetIsOn(!toggle->isOn);
}

void SlideTo(Slider& slider, Vec2 position) {
    const auto* layout = slider.Owner().GetBehaviour<LayoutRect>();
    if (!layout) return;
    const Rect rect = layout->ScreenRect();
    // With a rectangle from x 100 to 300, a pointer at 150 gives 0.25. Positions beyond the ends
    // are clamped by the setter; the width test avoids dividing by zero.
    if (rect.width > 0.0f) slider.SetNormalizedValue((position.x - rect.x) / rect.width);
}

UiPointerPhase PhaseOf(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return UiPointerPhase::Down;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: return UiPointerPhase::Held;
        case TouchPhase::Ended: return UiPointerPhase::Up;
        case TouchPhase::Cancelled: break;
    }
    return UiPointerPhase::Cancel;
}

}  // namespace

int UiSystem::ClassifyCanvas(const Behaviour& behaviour) { return KindIndex<UiCanvas>(behaviour); }
int UiSystem::ClassifyDrawable(const Behaviour& behaviour) {
    // The order of these types must match DrawableKind, which the painter compares entries
    // against.
    return KindIndex<Toggle, Image, TextBase, InputField>(behaviour);
}

UiSystem::UiSystem() {
    Engine::Current().System<DrawListBuilder>().AddUiPass([this](DrawList& list) { BuildDrawList(list); });
}

void UiSystem::PointerDispatch() {
    const PointerInput& input = Engine::Current().System<PointerInput>();
    if (input.MousePresent()) {
        const Vec2 at = input.MousePosition();
        if (input.GetMouseButtonDown(0)) {
            HandlePointer(kMousePointer, UiPointerPhase::Down, at);
        } else if (input.GetMouseButton(0)) {
            HandlePointer(kMousePointer, UiPointerPhase::Held, at);
        }
        // Not part of the chain above, so a press and release reported in the same frame give Down
        // and then Up.
        if (input.GetMouseButtonUp(0)) HandlePointer(kMousePointer, UiPointerPhase::Up, at);
    }
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch touch = input.GetTouch(i);
        HandlePointer(touch.fingerId, PhaseOf(touch.phase), touch.position);
    }
}

UiSystem::Press* UiSystem::FindPress(int pointerId) {
    const auto it = presses_.find(pointerId);
    return it != presses_.end() ? &it->second : nullptr;
}

bool UiSystem::PressTakenByControl(int pointerId) const {
    const auto it = presses_.find(pointerId);
    if (it == presses_.end()) return false;
    const Press& press = it->second;
    // downTarget is left out: a press that found only a pointer trigger does not count as taken.
    return press.clickTarget || press.pressed || press.dragged;
}

void UiSystem::HandlePointer(int pointerId, UiPointerPhase phase, Vec2 screenPosition) {
    Press* press = FindPress(pointerId);
    switch (phase) {
        case UiPointerPhase::Down:
            // Ending the old press first takes back its pressedBy_ count, which would stay raised
            // if Begin just overwrote the entry. Passing cancelled prevents a click.
            if (press) End(*press, screenPosition, true);  // its release was never seen
            Begin(pointerId, screenPosition);
            break;
        case UiPointerPhase::Held:
            if (press) Hold(*press, screenPosition);
            break;
        case UiPointerPhase::Up:
        case UiPointerPhase::Cancel:
            if (press) End(*press, screenPosition, phase == UiPointerPhase::Cancel);
            break;
    }
}

void UiSystem::Begin(int pointerId, Vec2 position) {
    SceneObject* hit = HitTest(position);
    Press press;
    press.pointerId = pointerId;
    press.lastPosition = position;
    SceneObject* down = DownTarget(hit);
    press.downTarget = down;
    // Must be clickable now and again at release, so a control enabled during the press is not
    // clicked.
    if (SceneObject* click = ClickTarget(hit); click && ClickableNow(*click)) press.clickTarget = click;
    if (auto* selectable = down ? down->GetBehaviour<Selectable>() : nullptr; selectable && selectable->IsInteractable()) {
        press.pressed = selectable;
        ++selectable->pressedBy_;
    }
    press.dragged = FindHandler<ScrollView>(hit);
    // Stored before any callback runs, so PressTakenByControl already answers for this pointer
    // inside them. The code below uses the local copy, not the map entry.
    presses_.insert_or_assign(pointerId, press);

    FireTrigger(down, PointerTriggerKind::PointerDown);
    // The handle is read only after the trigger has fired, since that may destroy the slider. A
    // slider jumps to the pointer on the press itself.
    if (auto* slider = dynamic_cast<Slider*>(press.pressed.Get())) SlideTo(*slider, position);
}

void UiSystem::Hold(Press& press, Vec2 position) {
    const Vec2 delta = position - press.lastPosition;
    press.lastPosition = position;
    if (auto* slider = dynamic_cast<Slider*>(press.pressed.Get())) {
        // A slider that stopped being interactable ignores the movement but still keeps it from
        // the scroll view around it.
        if (slider->IsInteractable()) SlideTo(*slider, position);
    } else if (ScrollView* view = press.dragged.Get(); view && delta != Vec2(0.0f)) {
        view->DragBy(delta);
    }
}

void UiSystem::End(Press& ending, Vec2 position, bool cancelled) {
    // Copied because the erase destroys the entry that `ending` refers to. Erasing before the
    // callbacks means they already see the pointer as released.
    const Press press = ending;
    presses_.erase(press.pointerId);
    if (Selectable* selectable = press.pressed.Get()) selectable->pressedBy_ = std::max(0, selectable->pressedBy_ - 1);

    FireTrigger(press.downTarget.Get(), PointerTriggerKind::PointerUp);
    if (cancelled) return;
    SceneObject* clickTarget = press.clickTarget.Get();
    // The hit test is repeated at the release position after the pointer-up callbacks, so a target
    // they destroyed, covered or disabled is not clicked.
    if (clickTarget && ClickTarget(HitTest(position)) == clickTarget && ClickableNow(*clickTarget)) {
        onControlClicked.Raise();
        Click(*clickTarget);
    }
}

}  // namespace pf
